/*
 * Builds the sector import form and keeps it in step with an ImportController, which holds the
 * chosen values and runs the import. Edits travel from the controls to the controller through
 * signal handlers, and refresh() copies the controller's state back, both on stateChanged and
 * after an edit of the sector name or a check box. The section builders read starting values from
 * the controller, so it has to exist before they run, and they connect their signals only after
 * filling the controls, so that filling them writes nothing back. Keyboard focus is noted when a
 * run starts and given back when it ends.
 */
#include "import/widgets/import_traveller_map_view.h"

#include "import/import_controller.h"
#include "import/widgets/busy_indicator.h"
#include "widgets/form_kit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kelvara {

const QString ImportTravellerMapView::title = QStringLiteral("Import from Traveller Map");

const QString ImportTravellerMapView::dataNotice = QStringLiteral(
    "Sector data by Joshua Bell and Far Future Enterprises, from Traveller Map (travellermap.com), for "
    "personal, non-commercial use. Imported worlds use Traveller tech levels (TL0\u201322), so import into an "
    "empty or Traveller-based universe. Routes without an allegiance are grouped under a \u201cTrade Routes\u201d "
    "faction; subsectors become map labels.");

const QString ImportTravellerMapView::generateAdditionalWorldsHelp = QStringLiteral(
    "TravellerMap only provides each system's main world. Enable this to procedurally fill in the additional "
    "bodies (gas giants, belts, other worlds) from the imported PBG/W counts, keeping each main world's UWP "
    "canonical.");

namespace {

constexpr int kFormWidth = 640;

// Dark enough to read on the light form.
const QColor kResultGreen(0x1e, 0x7f, 0x34);
const QColor kErrorRed(0xc0, 0x1c, 0x1c);

QLabel* sectionHeader(const QString& text)
{
    auto* header = new QLabel(text);
    QFont font = header->font();
    font.setBold(true);
    header->setFont(font);
    // The space above sets the header off from the section before it; it adds none below, which
    // keeps it close to the section it names.
    header->setContentsMargins(4, 10, 0, 0);
    return header;
}

// One rounded group of the form.
QFrame* section(QLayout* content)
{
    auto* frame = new QFrame;
    // The style sheet selects by this name, so the border and background apply to the frame alone
    // and are not inherited by the controls inside it.
    frame->setObjectName(QStringLiteral("formSection"));
    frame->setStyleSheet(QStringLiteral("#formSection { background: #ffffff; border: 1px solid #dcdcdc; "
                                        "border-radius: 6px; }"));
    content->setContentsMargins(12, 10, 12, 10);
    // Installing the layout makes the frame the parent of the widgets already in it. The controls
    // are created without a parent and get their owner here.
    frame->setLayout(content);
    return frame;
}

QLabel* outcomeLabel(const QColor& color, const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromUtf8(name));
    // The outcome quotes the sector's name and what the service answered.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Lets the user mark a message with the mouse and copy it.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QCheckBox* toggle(const QString& text, const char* name)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(QString::fromUtf8(name));
    return box;
}

} // namespace

ImportTravellerMapView::ImportTravellerMapView(ZozuvuzezUniverse& universe, QWidget* parent)
    : ImportTravellerMapView(universe, QUrl(), parent)
{
}

// The controller gets no parent: as a child it would be deleted with the window, even in the
// middle of a run, whereas the destructor hands it over instead. The two section pointers start as
// null and are set in the body, before the first refresh() uses them.
ImportTravellerMapView::ImportTravellerMapView(ZozuvuzezUniverse& universe, const QUrl& serviceBaseUrl,
                                               QWidget* parent)
    : QWidget(parent), m_controller(new ImportController(universe, serviceBaseUrl)),
      m_sectorName(new QLineEdit), m_subsector(new QComboBox), m_milieu(new QComboBox),
      m_worlds(toggle(QStringLiteral("Worlds"), "importWorlds")),
      m_routes(toggle(QStringLiteral("Trade routes"), "importRoutes")),
      m_borders(toggle(QStringLiteral("Borders (regions)"), "importBorders")),
      m_labels(toggle(QStringLiteral("Labels (incl. subsector names)"), "importLabels")),
      m_overwrite(toggle(QStringLiteral("Overwrite existing hexes"), "overwriteExisting")),
      m_generate(toggle(QStringLiteral("Generate additional worlds"), "generateAdditionalWorlds")),
      m_import(new QPushButton), m_busy(new BusyIndicator), m_importText(new QLabel), m_resultSection(nullptr),
      m_result(outcomeLabel(kResultGreen, "resultMessage")), m_errorSection(nullptr),
      m_error(outcomeLabel(kErrorRed, "errorMessage"))
{
    setObjectName(QStringLiteral("importTravellerMap"));

    auto* heading = new QLabel(title);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // Scaled from the default font, so the heading follows the user's settings: 10 points become
    // 16.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    heading->setFont(headingFont);

    auto* resultLayout = new QVBoxLayout;
    resultLayout->addWidget(m_result);
    m_resultSection = section(resultLayout);
    auto* errorLayout = new QVBoxLayout;
    errorLayout->addWidget(m_error);
    m_errorSection = section(errorLayout);

    auto* content = new QWidget;
    QVBoxLayout* column = makeFormColumn(content);
    column->addWidget(heading);
    column->addWidget(sectionHeader(QStringLiteral("Sector")));
    column->addWidget(makeSectorSection());
    column->addWidget(sectionHeader(QStringLiteral("What to import")));
    column->addWidget(makeKindsSection());
    column->addSpacing(6);
    column->addWidget(makeImportButtonSection());
    column->addWidget(m_resultSection);
    column->addWidget(m_errorSection);
    column->addWidget(makeNoticeSection());
    // Takes up the spare height, so that the sections stay together at the top of a tall window.
    column->addStretch(1);
    fillWithFormPage(this, content, kFormWidth);

    connect(m_controller, &ImportController::stateChanged, this, &ImportTravellerMapView::refresh);
    // Has to come after all sections are built, since it uses both outcome sections and the layout
    // inside the Import button.
    refresh();
}

QWidget* ImportTravellerMapView::makeSectorSection()
{
    m_sectorName->setObjectName(QStringLiteral("sectorName"));
    m_sectorName->setPlaceholderText(QStringLiteral("Sector name (e.g. Spinward Marches)"));
    m_subsector->setObjectName(QStringLiteral("subsector"));
    // The item data, not the shown text, is what goes to the controller: a letter, or a null
    // string for the whole sector.
    m_subsector->addItem(QStringLiteral("Whole sector"), QString());
    for (const QString& letter : ImportController::subsectorLetters())
        m_subsector->addItem(letter, letter);
    m_milieu->setObjectName(QStringLiteral("milieu"));
    for (const QString& milieu : ImportController::milieuOptions())
        m_milieu->addItem(milieu, milieu);
    // Selected by data. If the controller's milieu is not among the options, findData() gives -1
    // and the box shows no selection.
    m_milieu->setCurrentIndex(m_milieu->findData(m_controller->milieu()));

    auto* sectorForm = new QFormLayout;
    sectorForm->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    sectorForm->addRow(m_sectorName);
    sectorForm->addRow(QStringLiteral("Subsector"), m_subsector);
    sectorForm->addRow(QStringLiteral("Milieu"), m_milieu);

    // textChanged also fires when code sets the text, so the controller follows either way. The
    // refresh() asks canImport() again for the new name.
    connect(m_sectorName, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_controller->setSectorName(text);
        refresh();
    });
    connect(m_sectorName, &QLineEdit::returnPressed, this, &ImportTravellerMapView::startImport);
    // This box and the next do without a refresh(), which shows nothing that depends on their
    // values.
    connect(m_subsector, &QComboBox::currentIndexChanged, this,
            [this] { m_controller->setSubsector(m_subsector->currentData().toString()); });
    connect(m_milieu, &QComboBox::currentIndexChanged, this,
            [this] { m_controller->setMilieu(m_milieu->currentData().toString()); });
    return section(sectorForm);
}

QWidget* ImportTravellerMapView::makeKindsSection()
{
    m_generate->setToolTip(generateAdditionalWorldsHelp);
    const ImportOptions& options = m_controller->options();
    // The boxes are set before they are connected. Otherwise the first one to change would run
    // readOptions() while the later ones were still unchecked, and store false for them.
    m_worlds->setChecked(options.importWorlds);
    m_routes->setChecked(options.importRoutes);
    m_borders->setChecked(options.importBorders);
    m_labels->setChecked(options.importLabels);
    m_overwrite->setChecked(options.overwriteExisting);
    m_generate->setChecked(options.generateAdditionalWorlds);

    auto* kinds = new QVBoxLayout;
    for (QCheckBox* box : {m_worlds, m_routes, m_borders, m_labels, m_overwrite, m_generate}) {
        kinds->addWidget(box);
        // One handler serves every box, because readOptions() reads them all. The refresh() is
        // needed for the worlds box, which shows or hides two of the others.
        connect(box, &QCheckBox::toggled, this, [this] {
            readOptions();
            refresh();
        });
    }
    return section(kinds);
}

QWidget* ImportTravellerMapView::makeImportButtonSection()
{
    // The button's label: the busy wheel while a run is in flight, then the text, 8 apart.
    m_import->setObjectName(QStringLiteral("importButton"));
    // Lets Return press the button while it has the focus; outside a dialog this is off by
    // default.
    m_import->setAutoDefault(true);
    m_importText->setObjectName(QStringLiteral("importButtonText"));
    m_busy->setObjectName(QStringLiteral("busyIndicator"));
    // Both widgets lie on top of the button, so mouse events have to pass through them to reach
    // it.
    for (QWidget* part : std::initializer_list<QWidget*>{m_busy, m_importText})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The button's own text stays empty and this layout takes its place. The button's size hint
    // takes no account of the layout, which is why refresh() sets a minimum size.
    auto* buttonLabel = new QHBoxLayout(m_import);
    buttonLabel->setContentsMargins(16, 4, 16, 4);
    buttonLabel->setSpacing(8);
    // The equal stretches at both ends centre the content. A hidden wheel takes no room, so the
    // text is centred by itself when no run is on.
    buttonLabel->addStretch(1);
    buttonLabel->addWidget(m_busy, 0, Qt::AlignVCenter);
    buttonLabel->addWidget(m_importText, 0, Qt::AlignVCenter);
    buttonLabel->addStretch(1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_import);
    // Keeps the button at the left at its own width instead of letting it fill the row.
    buttonRow->addStretch(1);

    connect(m_import, &QPushButton::clicked, this, &ImportTravellerMapView::startImport);
    return section(buttonRow);
}

QWidget* ImportTravellerMapView::makeNoticeSection()
{
    auto* notice = new QLabel(dataNotice);
    notice->setObjectName(QStringLiteral("dataNotice"));
    notice->setWordWrap(true);
    QFont footnote = notice->font();
    footnote.setPointSizeF(footnote.pointSizeF() * 0.85);
    notice->setFont(footnote);
    makeSecondary(*notice);
    auto* noticeLayout = new QVBoxLayout;
    noticeLayout->addWidget(notice);
    return section(noticeLayout);
}

ImportTravellerMapView::~ImportTravellerMapView()
{
    // A run in flight ends on its own and then lets the controller go; it no longer reaches this
    // window, whose connections end with it.
    m_controller->deleteWhenIdle();
}

void ImportTravellerMapView::readOptions()
{
    // Starts from the controller's current options, so that anything in them without a box here is
    // kept. Hidden boxes are read as well, which is how their values outlast switching worlds off
    // and on.
    ImportOptions options = m_controller->options();
    options.importWorlds = m_worlds->isChecked();
    options.importRoutes = m_routes->isChecked();
    options.importBorders = m_borders->isChecked();
    options.importLabels = m_labels->isChecked();
    options.overwriteExisting = m_overwrite->isChecked();
    options.generateAdditionalWorlds = m_generate->isChecked();
    m_controller->setOptions(options);
}

void ImportTravellerMapView::startImport()
{
    // The focus has to be read before the run starts, because refresh() then disables the form and
    // the focus moves away.
    QWidget* focus = QApplication::focusWidget();
    m_keyboardWasHere = focus && isAncestorOf(focus);
    m_controller->startImport();
}

// Can run at any time and any number of times: what it shows is read afresh from the controller.
// Only the focus handling at the end depends on the call before, through m_wasImporting.
void ImportTravellerMapView::refresh()
{
    const ImportController& state = *m_controller;
    const bool importing = state.isImporting();

    m_busy->setVisible(importing);
    m_importText->setText(importing ? QStringLiteral("Importing\u2026") : QStringLiteral("Import"));
    // Comes after the wheel and the text are set, since both change the layout's size hint. While
    // importing, the wheel adds 16 and the spacing 8, so the label needs 24 more than its text.
    m_import->setMinimumSize(m_import->layout()->sizeHint());
    m_import->setEnabled(state.canImport());

    // The Import button is left out, as canImport() decides its state. The outcome labels are left
    // out too, so their text stays selectable during a run.
    for (QWidget* control : std::initializer_list<QWidget*>{m_sectorName, m_subsector, m_milieu, m_worlds, m_routes,
                                                            m_borders, m_labels, m_overwrite, m_generate})
        control->setEnabled(!importing);
    // The two options of worlds show only while worlds are chosen, keeping their values.
    m_overwrite->setVisible(state.options().importWorlds);
    m_generate->setVisible(state.options().importWorlds);

    // Without a message the whole section is hidden, not just its text, so no empty frame remains.
    // The two messages are handled independently of each other.
    m_result->setText(state.resultMessage().value_or(QString()));
    m_resultSection->setVisible(state.resultMessage().has_value());
    m_error->setText(state.errorMessage().value_or(QString()));
    m_errorSection->setVisible(state.errorMessage().has_value());

    // Disabling the form passes the keyboard on, to the sidebar in the main window. Where it
    // landed is remembered, so that the end of the run gives it back unless the user went
    // elsewhere since.
    if (importing && !m_wasImporting)
        m_focusAfterDisabling = QApplication::focusWidget();
    // Say the run began in the name field and disabling it moved the focus to the sidebar. If the
    // focus is still there, or nowhere, or back in this window, it returns to the name field; if
    // the user has since clicked into some other control, it stays there.
    if (m_wasImporting && !importing && m_keyboardWasHere) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || isAncestorOf(focus) || focus == m_focusAfterDisabling)
            m_sectorName->setFocus();
    }
    // Set last, as the tests above compare against the previous call. A refresh() in the middle of
    // a run finds both values true and leaves the focus alone.
    m_wasImporting = importing;
}

} // namespace kelvara
