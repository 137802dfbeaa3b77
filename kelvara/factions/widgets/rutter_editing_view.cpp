/*
 * Shows one rutter's owner, ends, flag and age as a form over a RutterEditor, which holds the
 * values that the widgets mirror. A user's change goes from a widget's signal into the editor, and
 * the labels and button state that depend on it are read back from there. refresh() carries the
 * editor's values to the widgets, at construction and after a save. A change of the universe's
 * factions rebuilds the owner picker and chooses between form and placeholder, which needs the
 * stored choices and the picker's entries to stay in step.
 */
#include "factions/widgets/rutter_editing_view.h"

#include "model/code_table.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/display_color.h"
#include "widgets/empty_state.h"
#include "widgets/form_kit.h"
#include "widgets/hex_position_row.h"
#include "widgets/named_color.h"
#include "widgets/scrolling_page.h"
#include "widgets/swatch_outline.h"
#include "widgets/wrapping_row_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>

namespace kelvara {

namespace {

// The extra space above a heading or the button.
constexpr int kGap = 5;
constexpr int kAgePickerWidth = 260;
constexpr int kSwatchSize = 12;

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    // Relative to the label's own font, so headings keep their proportion to the rest of the form:
    // 13 pt becomes 14.95 pt.
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    label->setContentsMargins(0, kGap, 0, 0);
    return label;
}

QIcon circleSwatch(FactionColor value)
{
    // 24 by 24 pixels at a ratio of 2 make a swatch 12 by 12 units large, so it stays sharp on a
    // high-density screen. The ratio is set before the painter opens, so the drawing below counts
    // in those 12 units and not in pixels.
    QPixmap pixmap(kSwatchSize * 2, kSwatchSize * 2);
    pixmap.setDevicePixelRatio(2);
    // A new pixmap's content is undefined; without this the corners around the circle could show
    // anything.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(swatchOutlinePen());
    painter.setBrush(displayColor(color(value)));
    // The ellipse runs from 0.5 to 11.5, so an outline one unit wide, centred on its edge, just
    // fits into the 12 units and is not clipped.
    painter.drawEllipse(QRectF(0.5, 0.5, kSwatchSize - 1, kSwatchSize - 1));
    return QIcon(pixmap);
}

} // namespace

// The child widgets start without a parent; the layouts and the stack that take them in adopt
// them, so they are deleted with the view. The editor is given its rutter before any widget is
// filled from it.
RutterEditingView::RutterEditingView(ZozuvuzezUniverse& universe, std::optional<Rutter> rutter, QWidget* parent)
    : QWidget(parent), m_universe(universe), m_editor(universe, std::move(rutter)), m_title(formTitle()),
      m_body(new QStackedWidget), m_form(new QWidget),
      m_noFactions(new EmptyState(RutterEditor::noFactionsSymbol(), RutterEditor::noFactionsTitle(),
                                  RutterEditor::noFactionsDescription())),
      m_faction(new FactionPicker), m_from(new QLabel), m_to(new QLabel), m_start(new HexPositionRow(universe)),
      m_end(new HexPositionRow(universe)), m_mainTradeRoute(new QCheckBox(QStringLiteral("Main Trade Route"))),
      m_age(new QComboBox), m_save(new QPushButton)
{
    setObjectName(QStringLiteral("rutterEditor"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, namedColor(NamedColor::mainBackground));
    setPalette(background);

    m_title->setObjectName(QStringLiteral("rutterTitle"));

    m_faction->setObjectName(QStringLiteral("rutterFaction"));
    auto* factionLabel = new QLabel(QStringLiteral("Faction"));
    factionLabel->setBuddy(m_faction);
    auto* factionRow = new QHBoxLayout;
    factionRow->addWidget(factionLabel);
    factionRow->addWidget(m_faction);
    // Takes the spare width, so the label and the picker stay together at the left.
    factionRow->addStretch(1);

    m_from->setObjectName(QStringLiteral("rutterFrom"));
    m_to->setObjectName(QStringLiteral("rutterTo"));
    makeSecondary(*m_from);
    makeSecondary(*m_to);
    m_start->setObjectName(QStringLiteral("rutterStart"));
    m_end->setObjectName(QStringLiteral("rutterEnd"));

    m_mainTradeRoute->setObjectName(QStringLiteral("mainTradeRoute"));
    m_age->setObjectName(QStringLiteral("rutterAge"));
    // The item data carries the case's number: the handler below turns it back into a RutterAge,
    // and refresh() finds the entry by it.
    for (RutterAge value : allCases<RutterAge>())
        m_age->addItem(RutterEditor::ageText(value), int(value));
    m_age->setFixedWidth(kAgePickerWidth);
    auto* ageLabel = new QLabel(QStringLiteral("Age"));
    ageLabel->setBuddy(m_age);
    // The age goes onto a line of its own where the column is too narrow for the row.
    auto* ageGroup = new QWidget;
    // Label and picker share one widget, so a wrap moves them together and never parts them.
    auto* ageLayout = new QHBoxLayout(ageGroup);
    ageLayout->setContentsMargins(0, 0, 0, 0);
    ageLayout->setSpacing(6);
    ageLayout->addWidget(ageLabel);
    ageLayout->addWidget(m_age);
    auto* route = new QWidget;
    auto* routeRow = new WrappingRowLayout(route);
    routeRow->setContentsMargins(0, 0, 0, 0);
    routeRow->setSpacing(6);
    routeRow->addWidget(m_mainTradeRoute);
    routeRow->addWidget(ageGroup, 40);

    m_save->setObjectName(QStringLiteral("saveRutter"));
    // Return presses a focused button, as Space does.
    m_save->setAutoDefault(true);

    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(6);
    form->addWidget(heading(QStringLiteral("Faction")));
    form->addLayout(factionRow);
    form->addWidget(heading(QStringLiteral("Endpoints")));
    form->addWidget(m_from);
    form->addWidget(m_start);
    form->addSpacing(4);
    form->addWidget(m_to);
    form->addWidget(m_end);
    form->addWidget(heading(QStringLiteral("Route")));
    form->addWidget(route);
    form->addSpacing(kGap);
    form->addWidget(m_save, 0, Qt::AlignLeft);
    form->addStretch(1);

    m_body->addWidget(m_form);
    m_body->addWidget(m_noFactions);

    // The form scrolls in a window lower than it, and never asks the window for more room.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(6);
    column->addWidget(m_title);
    column->addWidget(m_body, 1);
    fillWithScrollingPage(this, page);

    // activated comes only from a user's choice, not from setCurrentIndex() or clear(). Rebuilding
    // or refreshing the picker therefore writes nothing into the editor.
    connect(m_faction, &QComboBox::activated, this, [this](int index) {
        const QVariant id = m_faction->itemData(index);
        // An entry without a faction carries an invalid variant, which becomes "no owner" here
        // rather than a null identifier.
        m_editor.setFactionID(id.isValid() ? std::optional<QUuid>(id.toUuid()) : std::nullopt);
        m_save->setEnabled(m_editor.canSave());
    });
    // The editor takes the coordinates before its text is read; the other way round the label
    // would lag one change behind.
    connect(m_start, &HexPositionRow::coordinatesChanged, this, [this](const GalacticCoordinates& at) {
        m_editor.setStart(at);
        m_from->setText(m_editor.fromText());
    });
    connect(m_end, &HexPositionRow::coordinatesChanged, this, [this](const GalacticCoordinates& at) {
        m_editor.setEnd(at);
        m_to->setText(m_editor.toText());
    });
    connect(m_mainTradeRoute, &QCheckBox::toggled, this, [this](bool on) { m_editor.setMainTradeRoute(on); });
    connect(m_age, &QComboBox::activated, this,
            [this](int index) { m_editor.setAge(RutterAge(m_age->itemData(index).toInt())); });
    connect(m_save, &QPushButton::clicked, this, &RutterEditingView::save);
    connect(&universe, &ZozuvuzezUniverse::factionsChanged, this, &RutterEditingView::refreshFactions);
    // The vocabulary of the title follows the universe's first system.
    connect(&universe, &ZozuvuzezUniverse::dataChanged, this, &RutterEditingView::refreshTitle);

    // The factions come first: refresh() looks up the owner's index in m_factionChoices, which is
    // empty until refreshFactions() has filled it.
    refreshFactions();
    refresh();
}

bool RutterEditingView::showsForm() const
{
    return m_body->currentWidget() == m_form;
}

// Setting the check box can emit toggled, which only hands the editor the value just read from it.
void RutterEditingView::refresh()
{
    refreshTitle();
    // Looked up in the stored choices, not in a fresh list, so that the index fits the entries the
    // picker holds now.
    m_faction->setCurrentIndex(m_editor.factionChoiceIndex(m_factionChoices));
    m_from->setText(m_editor.fromText());
    m_to->setText(m_editor.toText());
    m_start->setCoordinates(m_editor.start());
    m_end->setCoordinates(m_editor.end());
    m_mainTradeRoute->setChecked(m_editor.mainTradeRoute());
    m_age->setCurrentIndex(m_age->findData(int(m_editor.age())));
    m_save->setText(m_editor.saveButtonText());
    m_save->setEnabled(m_editor.canSave());
}

// Clearing the picker loses its selection but not the editor's owner, from which the selection is
// restored once the entries are back. The stored choices and the entries must be replaced
// together, in the same order, since an index into one is used for the other.
void RutterEditingView::refreshFactions()
{
    m_faction->clear();
    // Factions that share a colour share its swatch: each colour is painted once.
    std::array<QIcon, allCases<FactionColor>().size()> swatches;
    // Sorting thousands of factions by name takes milliseconds: once per change of the factions.
    m_factionChoices = m_editor.factionChoices();
    for (const RutterEditor::FactionChoice& choice : m_factionChoices) {
        const QVariant id = choice.id ? QVariant(*choice.id) : QVariant();
        if (choice.color) {
            // The colour's number is the index, so the cases of FactionColor must be numbered from
            // 0 without gaps. The icon is painted for the first faction of a colour; a second one
            // finds it no longer null and reuses it.
            QIcon& swatch = swatches[size_t(*choice.color)];
            if (swatch.isNull())
                swatch = circleSwatch(*choice.color);
            m_faction->addItem(swatch, choice.text, id);
        } else {
            m_faction->addItem(choice.text, id);
        }
    }
    m_faction->setCurrentIndex(m_editor.factionChoiceIndex(m_factionChoices));
    m_body->setCurrentWidget(m_editor.hasFactions() ? m_form : static_cast<QWidget*>(m_noFactions));
    m_save->setEnabled(m_editor.canSave());
}

void RutterEditingView::refreshTitle()
{
    m_title->setText(m_editor.title());
}

void RutterEditingView::save()
{
    // Asks the editor itself, so the save does not depend on the button's state being up to date.
    if (!m_editor.canSave())
        return;
    // Asked before the save, which changes the editor's values, so that the focus below follows
    // what the user was doing when pressing the button.
    const bool creating = !m_editor.isEditing();
    m_editor.saveRutter();
    refresh();
    // The save button, disabled again, passed the keyboard on; the next rutter starts with its
    // owner.
    if (creating)
        m_faction->setFocus();
}

} // namespace kelvara
