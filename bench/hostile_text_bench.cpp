// The worst texts a universe file can hold, shown: the label editor's preview of a label's text, and
// a row of the Labels list (its delegate's size and paint) for a label of that text. Beside them,
// Qt's own editors holding such a text, with nothing of ours around them: what a screen that edits
// the text cannot go below.
#include "features/widgets/label_preview.h"
#include "features/widgets/starmap_labels_view.h"
#include "model/zozuvuzez_universe.h"
#include "run_benchmarks.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>

#include <memory>

using namespace kelvara;

namespace {

// Words of ordinary length up to `length` characters.
QString words(qsizetype length)
{
    const QString sentence = QStringLiteral("Here be the Duchess's everlasting dragons and their hoards of the "
                                            "Spinward Main, ");
    return sentence.repeated(length / sentence.size() + 1).left(length);
}

enum class Hostile { words2700, word20000, text100000, marks20000 };

QString hostileText(Hostile kind)
{
    switch (kind) {
    case Hostile::words2700:
        return words(2700);
    case Hostile::word20000:
        return QString(20000, QLatin1Char('m'));
    case Hostile::text100000:
        return words(100000);
    case Hostile::marks20000:
        return QStringLiteral("A") + QString(20000, QChar(0x0301)) + QStringLiteral(" Spinward Main");
    }
    return {};
}

const char* hostileName(Hostile kind)
{
    switch (kind) {
    case Hostile::words2700:
        return "2,700 characters of words";
    case Hostile::word20000:
        return "a word of 20,000 letters";
    case Hostile::text100000:
        return "100,000 characters of words";
    case Hostile::marks20000:
        return "a letter under 20,000 combining marks";
    }
    return "";
}

// Showing the text in the preview, as each keystroke, slider step or opening of the editor does.
void BM_LabelPreview(benchmark::State& state)
{
    const auto kind = Hostile(state.range(0));
    const QString text = hostileText(kind);
    LabelPreview preview;
    for (auto _ : state) {
        preview.show(text, 18, Qt::white, 0);
        benchmark::DoNotOptimize(preview.shownLines());
    }
    state.SetLabel(hostileName(kind));
}
BENCHMARK(BM_LabelPreview)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The row of a label of that text (and of that category) in the Labels list, 400 wide: its size,
// then its paint into an image, as the list does for each row it shows.
void BM_LabelListRow(benchmark::State& state)
{
    const auto kind = Hostile(state.range(0));
    QTemporaryDir dir;
    ZozuvuzezUniverse universe{UniverseFolder(dir.path())};
    StarmapLabel label;
    label.id = QUuid::createUuid();
    label.text = hostileText(kind);
    label.category = label.text;
    label.size = 18;
    label.position = {0, 0, 1, 1};
    universe.setStarmapLabels({label});
    StarmapLabelsView screen(universe);
    screen.resize(1000, 700);
    QListView* list = screen.list();
    const QModelIndex row = list->model()->index(0, 0);
    QAbstractItemDelegate* delegate = list->itemDelegateForIndex(row);
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.font = list->font();
    option.rect = QRect(0, 0, 400, 0);
    option.rect.setHeight(delegate->sizeHint(option, row).height());
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        option.rect.setHeight(delegate->sizeHint(option, row).height());
        QPainter painter(&image);
        delegate->paint(&painter, option, row);
    }
    state.SetLabel(hostileName(kind));
}
BENCHMARK(BM_LabelListRow)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A keystroke at the end of a bare QLineEdit, 400 wide, holding the text, and its repaint: Qt lays
// out the whole text again for each change.
void BM_BareLineEditKeystroke(benchmark::State& state)
{
    const auto kind = Hostile(state.range(0));
    QLineEdit field;
    field.resize(400, 30);
    field.setText(hostileText(kind));
    field.show();
    field.end(false);
    const auto press = [&field](int key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&field, &event);
        benchmark::DoNotOptimize(field.grab());
    };
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        press(Qt::Key_X, QStringLiteral("x"));
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        press(Qt::Key_Backspace, QString());
    }
    state.SetLabel(hostileName(kind));
}
BENCHMARK(BM_BareLineEditKeystroke)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

// A bare QPlainTextEdit, 400 × 200, given the text and painted, as an editor opening on a note does.
void BM_BarePlainTextEditShown(benchmark::State& state)
{
    const auto kind = Hostile(state.range(0));
    const QString text = hostileText(kind);
    for (auto _ : state) {
        QPlainTextEdit editor;
        editor.resize(400, 200);
        editor.show();
        editor.setPlainText(text);
        benchmark::DoNotOptimize(editor.grab());
    }
    state.SetLabel(hostileName(kind));
}
BENCHMARK(BM_BarePlainTextEditShown)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return kelvara::bench::runBenchmarks(argc, argv);
}
