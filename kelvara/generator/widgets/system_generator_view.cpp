/*
 * Builds the generator screen from a header, a parameter row and an options column beside a
 * read-out, and connects it to the controller the view holds. User input goes from each control's
 * signal into the controller, and the show functions copy the controller's state back to the
 * widgets. showState refreshes the inputs and ends in showUniverseState, which covers what depends
 * on the stored records and the target hex; showSystem refreshes the read-out. The builders create
 * the widgets that the show functions use, so they must all have run before the first refresh. The
 * first system is rolled when the screen is first shown.
 */
#include "generator/widgets/system_generator_view.h"

#include "model/zozuvuzez_universe.h"
#include "systems/widgets/star_system_view.h"
#include "systems/widgets/system_worlds_view.h"
#include "widgets/form_kit.h"
#include "widgets/integer_field.h"
#include "widgets/map_font.h"
#include "widgets/named_color.h"
#include "widgets/sector_hex_box.h"
#include "widgets/stepper.h"
#include "widgets/symbol_icon.h"
#include "widgets/tech_level_picker.h"
#include "widgets/wrapping_row_layout.h"
#include "worlds/widgets/world_edit_panel.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace kelvara {

namespace {

// Shared by the system view, the worlds view, the main world heading and the edit panel, so that
// they line up; the notes field is 10 wider.
constexpr int readOutWidth = 500;
constexpr int worldsMaxHeight = 900;
constexpr int panelMenuWidth = 150;
constexpr int pickerWidth = 150;
// The title block's width beside the store button, and the gap before the sector box.
constexpr int titleBlockWidth = 450 + 8;
constexpr int sectorBoxGap = 90;

QString notationName(bool swn)
{
    return swn ? QStringLiteral("SWN") : QStringLiteral("Traveller");
}

QFont headingFont(const QFont& body)
{
    QFont font = body;
    // A font sized in pixels reports a point size of -1, so 13 stands in for it. A 10 point body
    // gives a 13 point heading.
    font.setPointSizeF(body.pointSizeF() > 0 ? body.pointSizeF() * 1.3 : 13);
    font.setBold(true);
    return font;
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(headingFont(parent->font()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QString techLevelHeading(bool swn)
{
    return QStringLiteral("Tech Level (") + notationName(swn) + QLatin1Char(')');
}

// The options column is 180 wide, or as wide as its widest heading, so that every heading stays on
// one line whatever the font.
int optionsColumnWidth(const QFont& body)
{
    // This has to be the font that heading() sets, or the measured widths would not fit the
    // labels. Both notations are measured, so flipping the notation never changes the column's
    // width.
    const QFontMetrics metrics(headingFont(body));
    int width = 180;
    for (const QString& text : {techLevelHeading(false), techLevelHeading(true), QStringLiteral("Spectral Type"),
                                QStringLiteral("System Awareness"), QStringLiteral("Survey Status")})
        width = std::max(width, metrics.horizontalAdvance(text) + 2);
    return width;
}


QCheckBox* toggle(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    return box;
}

// A menu picker with its label before it, framed to the pickers' width.
QWidget* labelledPicker(QLabel* label, QComboBox* picker, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(label);
    layout->addWidget(picker, 1);
    // The buddy link ties the label to its picker for keyboard focus and for assistive tools.
    label->setBuddy(picker);
    row->setFixedWidth(pickerWidth);
    return row;
}

// A column that asks for `preferredWidth` and gives way down to what its content needs.
class GivingColumn : public QWidget {
public:
    using QWidget::QWidget;

    // The width becomes both the size hint and the maximum, while the minimum is left to the
    // content's layout. That is what lets the column shrink but not grow. updateGeometry makes the
    // parent layout ask for the new hint.
    void setPreferredWidth(int width)
    {
        m_preferredWidth = width;
        setMaximumWidth(width);
        updateGeometry();
    }
    // Only the width is replaced; the height still comes from the content.
    QSize sizeHint() const override { return {m_preferredWidth, QWidget::sizeHint().height()}; }

private:
    int m_preferredWidth = 0;
};

// A notes field that grows with its text instead of scrolling.
class GrowingTextEdit : public QPlainTextEdit {
public:
    explicit GrowingTextEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent)
    {
        // Tab moves on to the next control instead of putting a tab character into the notes.
        setTabChangesFocus(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // The document size changes with edits and also when a new width wraps the lines
        // differently, so both cases end in fitHeight.
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { fitHeight(); });
        // Sets the height for the empty document, before any size change has been signalled.
        fitHeight();
    }

private:
    void fitHeight()
    {
        // The layout of a plain text document gives its height in lines, not pixels, so it is
        // multiplied by the line spacing below. At least one line is kept. Three lines of 16
        // pixels with a document margin of 4 and contents margins of 1 make 3 * 16 + 2 + 8 = 58.
        const int lines = std::max(1, int(document()->documentLayout()->documentSize().height()));
        const int margins = contentsMargins().top() + contentsMargins().bottom()
            + int(2 * document()->documentMargin());
        setFixedHeight(lines * fontMetrics().lineSpacing() + margins);
    }
};

} // namespace

SystemGeneratorView::SystemGeneratorView(ZozuvuzezUniverse& universe, RandomSource& random,
                                         const QString& version, const QString& build, QWidget* parent)
    : QWidget(parent), m_controller(universe, random)
{
    setObjectName(QStringLiteral("systemGenerator"));
    // Never squeezed below its natural height: a host lower than that scrolls.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(makeHeaderRow(QStringLiteral("by Tolvane, version ") + version + QLatin1Char('.') + build));
    layout->addWidget(makeParameterRow());

    auto* options = new QHBoxLayout;
    options->setAlignment(Qt::AlignTop);
    options->addWidget(makeOptionsColumn(), 0, Qt::AlignTop);
    options->addWidget(makeReadOutColumn(), 0, Qt::AlignTop);
    options->addStretch(1);
    layout->addLayout(options);
    layout->addStretch(1);

    // Connected after the builders, since the slot writes to their widgets. A change in the
    // universe refreshes only the button, the hex label, the notation lock and the awareness
    // captions; the rolled system and the user's inputs stay.
    connect(&universe, &ZozuvuzezUniverse::dataChanged, this, &SystemGeneratorView::showUniverseState);
    showState();
    // No system has been rolled yet, so this shows the controller's empty starting system.
    showSystem();
}

WorldEditPanel* SystemGeneratorView::worldEditPanel() const
{
    // Callers get null while the system has no main world, as showSystem then hides the panel.
    // isHidden looks at the panel's own state, so a panel that is merely inside a screen not yet
    // shown still counts as present.
    return m_panel && !m_panel->isHidden() ? m_panel : nullptr;
}

QWidget* SystemGeneratorView::makeHeaderRow(const QString& byline)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);

    auto* titleBlock = new QWidget(row);
    auto* titles = new QVBoxLayout(titleBlock);
    titles->setContentsMargins(0, 0, 8, 0);
    titles->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Kelvara Generator"), titleBlock);
    title->setObjectName(QStringLiteral("generatorTitle"));
    title->setFont(mapFont(32));
    // The palette is copied and changed in one role, so the label keeps its other colours.
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, namedColor(NamedColor::title));
    title->setPalette(titlePalette);
    auto* subtitle = new QLabel(byline, titleBlock);
    subtitle->setObjectName(QStringLiteral("generatorSubtitle"));
    subtitle->setFont(mapFont(10));
    QPalette subtitlePalette = subtitle->palette();
    subtitlePalette.setColor(QPalette::WindowText, Qt::gray);
    subtitle->setPalette(subtitlePalette);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    layout->addWidget(titleBlock);
    // The block keeps its width where the row has room; the gap after its titles gives way first.
    layout->addSpacerItem(new QSpacerItem(std::max(0, titleBlockWidth - titleBlock->sizeHint().width()),
                                          0, QSizePolicy::Preferred, QSizePolicy::Minimum));

    m_storeButton = new QPushButton(row);
    m_storeButton->setObjectName(QStringLiteral("storeButton"));
    // The text switches between Save and Replace, and the fixed width keeps the hex label from
    // moving when it does.
    m_storeButton->setFixedWidth(80);
    connect(m_storeButton, &QPushButton::clicked, this, &SystemGeneratorView::save);
    layout->addWidget(m_storeButton);

    m_hexLabel = new QLabel(row);
    m_hexLabel->setObjectName(QStringLiteral("hexLabel"));
    m_hexLabel->setFont(mapFont(20));
    m_hexLabel->setAlignment(Qt::AlignCenter);
    // Fixed as well, so that coordinates of different lengths do not shift the row.
    m_hexLabel->setFixedWidth(200);
    layout->addWidget(m_hexLabel);
    layout->addStretch(1);
    return row;
}

QWidget* SystemGeneratorView::makeParameterRow()
{
    // The sector box goes onto a line of its own where the column is too narrow for the row.
    auto* row = new QWidget(this);
    auto* layout = new WrappingRowLayout(row);
    layout->setSpacing(20);
    layout->setContentsMargins(20, 0, 25, 0);

    auto* generateButton = new QPushButton(QStringLiteral("Generate System"), row);
    generateButton->setObjectName(QStringLiteral("generateButton"));
    generateButton->setFixedWidth(130);
    connect(generateButton, &QPushButton::clicked, this, &SystemGeneratorView::generate);
    layout->addWidget(generateButton, 0, Qt::AlignTop);

    m_nameField = new QLineEdit(row);
    m_nameField->setObjectName(QStringLiteral("systemNameField"));
    m_nameField->setPlaceholderText(QStringLiteral("System Name"));
    m_nameField->setAlignment(Qt::AlignCenter);
    m_nameField->setFixedWidth(180);
    // textEdited reports typing only, not setText, so the name that showState writes into the
    // field does not come back through here.
    connect(m_nameField, &QLineEdit::textEdited, this, [this](const QString& text) { m_controller.setSystemName(text); });
    layout->addWidget(m_nameField, 0, Qt::AlignTop);

    // The column and row fields accept any number and leave the limits to the controller's clamps,
    // whereas the sector steppers are bounded directly to -2 to 2.
    constexpr qint64 anyMinimum = std::numeric_limits<qint64>::min();
    constexpr qint64 anyMaximum = std::numeric_limits<qint64>::max();
    auto* box = new SectorHexBox({SystemGeneratorController::sectorMinimum, SystemGeneratorController::sectorMaximum,
                                  anyMinimum, anyMaximum},
                                 row);
    m_sectorX = box->sectorX();
    m_sectorY = box->sectorY();
    m_columnField = box->column();
    m_rowField = box->row();
    connect(m_sectorX, &Stepper::valueChanged, this, [this](qint64 x) {
        m_controller.setSectorX(x);
        // A new sector means a new target hex, so the hex label and the Save or Replace text have
        // to be worked out again.
        showUniverseState();
    });
    connect(m_sectorY, &Stepper::valueChanged, this, [this](qint64 y) {
        m_controller.setSectorY(y);
        showUniverseState();
    });
    connect(m_columnField, &IntegerField::valueChanged, this, [this](qint64 column) {
        // The clamp works on the stored value, so the raw number is stored first. A typed 40 is
        // stored as 40, clamped to 32 and then written back to the field.
        m_controller.setHomeworldColumn(column);
        m_controller.clampHomeworldColumn();
        // Writing back only on a difference ends the loop: if the corrected value signals again,
        // it passes the clamp unchanged and nothing more is written.
        if (m_controller.homeworldColumn() != column)
            m_columnField->setValue(m_controller.homeworldColumn());
        // This comes after the clamp, so the label and the lookup for a stored record use the
        // corrected hex.
        showUniverseState();
    });
    connect(m_rowField, &IntegerField::valueChanged, this, [this](qint64 hexRow) {
        // Works as for the column, with rows held to 1 to 40: a typed 0 becomes 1.
        m_controller.setHomeworldRow(hexRow);
        m_controller.clampHomeworldRow();
        if (m_controller.homeworldRow() != hexRow)
            m_rowField->setValue(m_controller.homeworldRow());
        showUniverseState();
    });

    layout->addWidget(box, sectorBoxGap, Qt::AlignTop);
    return row;
}

QWidget* SystemGeneratorView::makeOptionsColumn()
{
    // Narrower than its width only where the read-out beside it would leave its column otherwise.
    auto* column = new GivingColumn(this);
    column->setObjectName(QStringLiteral("generatorOptions"));
    auto* layout = new QVBoxLayout(column);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The layout's margins are added on top, so that the headings get the whole measured width. A
    // measured 180 with margins of 9 on each side makes a column of 198.
    column->setPreferredWidth(optionsColumnWidth(column->font()) + layout->contentsMargins().left()
                              + layout->contentsMargins().right());

    layout->addWidget(heading(QStringLiteral("Spectral Type"), column));
    auto* starToggles = new QVBoxLayout;
    starToggles->setContentsMargins(0, 0, 0, 8);
    m_randomStar = toggle(QStringLiteral("Random star"), QStringLiteral("randomStarToggle"), column);
    m_binary = toggle(QStringLiteral("Binary"), QStringLiteral("binaryToggle"), column);
    m_randomLuminosity = toggle(QStringLiteral("Random Luminosity"), QStringLiteral("randomLuminosityToggle"), column);
    starToggles->addWidget(m_randomStar);
    starToggles->addWidget(m_binary);
    starToggles->addWidget(m_randomLuminosity);
    layout->addLayout(starToggles);
    // This toggle decides which of the other star controls are enabled, so it needs a full
    // refresh. The binary and luminosity toggles affect no other control and only store their
    // value.
    connect(m_randomStar, &QCheckBox::toggled, this, [this](bool on) {
        m_controller.setRandomStar(on);
        showState();
    });
    connect(m_binary, &QCheckBox::toggled, this, [this](bool on) { m_controller.setBinary(on); });
    connect(m_randomLuminosity, &QCheckBox::toggled, this, [this](bool on) { m_controller.setRandomLuminosity(on); });

    m_spectralType = new QComboBox(column);
    m_spectralType->setObjectName(QStringLiteral("spectralTypePicker"));
    // Each item carries its enum value as data. The handlers and showState go by that data and not
    // by the item's position, so the order of the items can change freely.
    for (SpectralType type : allCases<SpectralType>())
        m_spectralType->addItem(rawValue(type), int(type));
    m_temperature = new QComboBox(column);
    m_temperature->setObjectName(QStringLiteral("temperaturePicker"));
    for (int subclass = 0; subclass <= 9; ++subclass)
        m_temperature->addItem(QString::number(subclass), subclass);
    m_luminosity = new QComboBox(column);
    m_luminosity->setObjectName(QStringLiteral("luminosityPicker"));
    for (LuminosityClass luminosity : allCases<LuminosityClass>())
        m_luminosity->addItem(rawValue(luminosity), int(luminosity));
    // activated is sent only for a choice by the user, so the setCurrentIndex calls in showState
    // do not write back into the controller.
    connect(m_spectralType, &QComboBox::activated, this, [this](int index) {
        m_controller.setSpectralType(SpectralType(m_spectralType->itemData(index).toInt()));
    });
    connect(m_temperature, &QComboBox::activated, this, [this](int index) {
        m_controller.setTemperature(m_temperature->itemData(index).toInt());
    });
    connect(m_luminosity, &QComboBox::activated, this, [this](int index) {
        m_controller.setLuminosity(LuminosityClass(m_luminosity->itemData(index).toInt()));
    });
    // One parent holds the three pickers with their labels, so that showState can enable or
    // disable them with a single call.
    m_starPickers = new QWidget(column);
    auto* pickers = new QVBoxLayout(m_starPickers);
    pickers->setContentsMargins(0, 0, 0, 0);
    pickers->addWidget(labelledPicker(new QLabel(QStringLiteral("Spectral Type"), column), m_spectralType, column),
                       0, Qt::AlignTrailing);
    pickers->addWidget(labelledPicker(new QLabel(QStringLiteral("Temperature"), column), m_temperature, column),
                       0, Qt::AlignTrailing);
    pickers->addWidget(labelledPicker(new QLabel(QStringLiteral("Luminosity"), column), m_luminosity, column),
                       0, Qt::AlignTrailing);
    layout->addWidget(m_starPickers);

    // Created without text, because the heading names the notation; showState fills it in.
    m_techHeading = heading(QString(), column);
    m_techHeading->setObjectName(QStringLiteral("techLevelHeading"));
    layout->addSpacing(6);
    layout->addWidget(m_techHeading);
    m_notationToggle = toggle(QStringLiteral("SWN"), QStringLiteral("notationToggle"), column);
    // The order matters: techNotationChanged picks the default maximum for the notation just
    // stored, and showState then rebuilds the level list from both.
    connect(m_notationToggle, &QCheckBox::toggled, this, [this](bool on) {
        m_controller.setSwnTL(on);
        m_controller.techNotationChanged();
        showState();
    });
    // Takes the place of the notation toggle once the universe holds records. showUniverseState
    // shows exactly one of the two.
    m_notationLock = new QWidget(column);
    m_notationLock->setObjectName(QStringLiteral("notationLock"));
    auto* lockLayout = new QHBoxLayout(m_notationLock);
    lockLayout->setContentsMargins(0, 0, 0, 0);
    lockLayout->setSpacing(4);
    const QColor secondary = secondaryTextColor(palette());
    auto* lockIcon = new QLabel(m_notationLock);
    // The icon is as high as a line of the label's text, and the device pixel ratio keeps it sharp
    // on dense displays.
    const int side = lockIcon->fontMetrics().height();
    lockIcon->setPixmap(symbolIcon(QStringLiteral("lock.fill"), secondary).pixmap(QSize(side, side), devicePixelRatioF()));
    m_notationLockText = new QLabel(m_notationLock);
    m_notationLockText->setObjectName(QStringLiteral("notationLockText"));
    QPalette lockPalette = m_notationLockText->palette();
    lockPalette.setColor(QPalette::WindowText, secondary);
    m_notationLockText->setPalette(lockPalette);
    lockLayout->addWidget(lockIcon);
    lockLayout->addWidget(m_notationLockText);
    layout->addWidget(m_notationToggle, 0, Qt::AlignHCenter);
    layout->addWidget(m_notationLock, 0, Qt::AlignHCenter);
    layout->addSpacing(5);

    m_randomTL = toggle(QStringLiteral("Random"), QStringLiteral("randomTLToggle"), column);
    // The refresh is needed because the picker's label changes: the level is a cap while this is
    // on, and the level of every inhabited world while it is off.
    connect(m_randomTL, &QCheckBox::toggled, this, [this](bool on) {
        m_controller.setRandomTL(on);
        showState();
    });
    layout->addWidget(m_randomTL, 0, Qt::AlignHCenter);
    m_maxTechLevel = new TechLevelPicker(column);
    m_maxTechLevel->setObjectName(QStringLiteral("maxTechLevelPicker"));
    connect(m_maxTechLevel, &TechLevelPicker::levelChanged, this,
            [this](TechnologyLevel level) { m_controller.setMaxTechLevel(level); });
    m_maxTechLevelLabel = new QLabel(column);
    m_maxTechLevelLabel->setObjectName(QStringLiteral("maxTechLevelLabel"));
    layout->addWidget(labelledPicker(m_maxTechLevelLabel, m_maxTechLevel, column), 0, Qt::AlignTrailing);

    layout->addSpacing(6);
    layout->addWidget(heading(QStringLiteral("System Awareness"), column));
    auto* awareness = new QVBoxLayout;
    // The first two captions depend on the universe's notation and are set by showUniverseState.
    // Only the caption changes; the flag stored behind each box stays the same.
    m_zozuvuzezsAware = toggle(QString(), QStringLiteral("zozuvuzezsToggle"), column);
    m_satharAware = toggle(QString(), QStringLiteral("satharToggle"), column);
    m_otherAware = toggle(QStringLiteral("Other"), QStringLiteral("otherToggle"), column);
    awareness->addWidget(m_zozuvuzezsAware);
    awareness->addWidget(m_satharAware);
    awareness->addWidget(m_otherAware);
    layout->addLayout(awareness);
    connect(m_zozuvuzezsAware, &QCheckBox::toggled, this, [this](bool on) { m_controller.setZozuvuzezsAware(on); });
    connect(m_satharAware, &QCheckBox::toggled, this, [this](bool on) { m_controller.setSatharAware(on); });
    connect(m_otherAware, &QCheckBox::toggled, this, [this](bool on) { m_controller.setOtherAware(on); });

    layout->addSpacing(6);
    layout->addWidget(heading(QStringLiteral("Survey Status"), column));
    m_surveyed = toggle(QStringLiteral("Surveyed"), QStringLiteral("surveyedToggle"), column);
    connect(m_surveyed, &QCheckBox::toggled, this, [this](bool on) { m_controller.setSurveyed(on); });
    auto* survey = new QVBoxLayout;
    survey->addWidget(m_surveyed);
    layout->addLayout(survey);
    return column;
}

QWidget* SystemGeneratorView::makeReadOutColumn()
{
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("generatorReadOut"));
    auto* layout = new QVBoxLayout(column);
    layout->setSpacing(1);
    // No margin at its trailing side, where nothing follows it: a narrow window needs those pixels.
    layout->setContentsMargins(9, 0, 0, 9);
    layout->setAlignment(Qt::AlignTop | Qt::AlignLeading);

    auto* systemTitle = new QLabel(QStringLiteral("SYSTEM"), column);
    systemTitle->setFont(mapFont(18));
    systemTitle->setContentsMargins(0, 3, 0, 3);
    layout->addWidget(systemTitle);

    // Both views start from the controller's system as it is now. Later systems do not reach them
    // by themselves: showSystem and onMainWorldEdited have to pass each one in.
    const StarSystem& system = m_controller.starSystem();
    m_systemView = new StarSystemView(system, false, readOutWidth, column);
    m_systemView->setObjectName(QStringLiteral("starSystemView"));
    layout->addWidget(m_systemView);
    m_worldsView = new SystemWorldsView(system, readOutWidth, worldsMaxHeight, false, column);
    m_worldsView->setObjectName(QStringLiteral("systemWorldsView"));
    layout->addWidget(m_worldsView);

    m_notesField = new GrowingTextEdit(column);
    m_notesField->setObjectName(QStringLiteral("notesField"));
    m_notesField->setPlaceholderText(QStringLiteral("System Notes"));
    m_notesField->setFixedWidth(readOutWidth + 10);
    // Notes go one way, from the field to the controller, and the whole text is stored at each
    // change. showState does not write this field, so generating a system leaves the typed notes
    // in place.
    connect(m_notesField, &QPlainTextEdit::textChanged, this,
            [this] { m_controller.setSystemNotes(m_notesField->toPlainText()); });
    layout->addSpacing(2);
    layout->addWidget(m_notesField);
    layout->addSpacing(9);

    auto* mainWorldHeading = new QWidget(column);
    auto* headingLayout = new QHBoxLayout(mainWorldHeading);
    headingLayout->setContentsMargins(0, 0, 0, 0);
    auto* mainWorldTitle = new QLabel(QStringLiteral("MAIN WORLD"), mainWorldHeading);
    mainWorldTitle->setFont(mapFont(18));
    mainWorldTitle->setContentsMargins(0, 0, 0, 3);
    // The doubled backslash is an escape, so the label reads Day\Year.
    auto* key = new QLabel(QStringLiteral("StpSizAtmHydPopGovLaw-TL B PBG Day\\Year [TC]"), mainWorldHeading);
    key->setObjectName(QStringLiteral("profileKey"));
    key->setTextFormat(Qt::PlainText);
    key->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    headingLayout->addWidget(mainWorldTitle, 0, Qt::AlignVCenter);
    headingLayout->addStretch(1);
    headingLayout->addWidget(key, 0, Qt::AlignVCenter);
    mainWorldHeading->setFixedWidth(readOutWidth);
    layout->addWidget(mainWorldHeading);

    // The panel shares the controller's universe and random source, so anything it draws comes
    // from the same sequence as the generated systems.
    m_panel = new WorldEditPanel(m_controller.universe(), m_controller.random(), readOutWidth, panelMenuWidth, column);
    m_panel->setObjectName(QStringLiteral("worldEditPanel"));
    connect(m_panel, &WorldEditPanel::worldChanged, this, &SystemGeneratorView::onMainWorldEdited);
    layout->addWidget(m_panel);
    layout->addStretch(1);
    return column;
}

void SystemGeneratorView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_appeared)
        return;
    // Only the first showing: coming back to a minimised window must not discard the system.
    m_appeared = true;
    // Aligning comes first because the maximum level sets the notation of every level that
    // generate() produces. The refresh inside generate() then also shows the aligned notation and
    // maximum.
    m_controller.alignTechLevelNotation();
    generate();
}

// A widget paints before its children, so this rounded panel lies behind all the controls.
void SystemGeneratorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(namedColor(NamedColor::mainBackground));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

void SystemGeneratorView::generate()
{
    m_controller.generateSystem();
    // The inputs are refreshed as well as the read-out, because generating with a chosen star and
    // random luminosity stores the rolled class, and the luminosity picker has to follow it.
    showState();
    showSystem();
}

void SystemGeneratorView::save()
{
    m_controller.saveSystem();
    // The target hex now holds a record, so the button turns to Replace and the notation toggle
    // gives way to the lock. The read-out needs no refresh, since saving leaves the generated
    // system as it is.
    showUniverseState();
}

// Copies the controller's state into the input widgets. It runs after each action that can change
// more than the control the user touched.
void SystemGeneratorView::showState()
{
    const QSignalBlocker blockName(m_nameField);
    // setText would move the cursor to the end, so a name that already matches is left alone.
    if (m_nameField->text() != m_controller.systemName())
        m_nameField->setText(m_controller.systemName());
    m_sectorX->setValue(m_controller.sectorX());
    m_sectorY->setValue(m_controller.sectorY());
    // A field is left alone only when it has the focus and already holds the right value, so that
    // a refresh does not disturb typing. If the value differs it is written even with the focus.
    if (m_columnField->value() != m_controller.homeworldColumn() || !m_columnField->hasFocus())
        m_columnField->setValue(m_controller.homeworldColumn());
    if (m_rowField->value() != m_controller.homeworldRow() || !m_rowField->hasFocus())
        m_rowField->setValue(m_controller.homeworldRow());

    const bool randomStar = m_controller.randomStar();
    for (const auto& [box, on] : {std::pair{m_randomStar, randomStar}, {m_binary, m_controller.binary()},
                                  {m_randomLuminosity, m_controller.randomLuminosity()},
                                  {m_notationToggle, m_controller.swnTL()}, {m_randomTL, m_controller.randomTL()},
                                  {m_zozuvuzezsAware, m_controller.zozuvuzezsAware()},
                                  {m_satharAware, m_controller.satharAware()},
                                  {m_otherAware, m_controller.otherAware()}, {m_surveyed, m_controller.surveyed()}}) {
        // setChecked would send toggled, and some of those handlers call showState again. The
        // notation handler would also reset the maximum level to its default, so a mere refresh
        // could lose the user's choice.
        const QSignalBlocker block(box);
        box->setChecked(on);
    }
    // A companion applies only to a rolled star, while the luminosity toggle and the pickers apply
    // only to a chosen one. Disabled controls keep their values, so switching back restores the
    // earlier choice.
    m_binary->setEnabled(randomStar);
    m_randomLuminosity->setEnabled(!randomStar);
    m_starPickers->setEnabled(!randomStar);
    // findData gives -1 for a value that is not in the list, and the picker then shows no
    // selection. A temperature of 4 finds the item whose data is 4.
    m_spectralType->setCurrentIndex(m_spectralType->findData(int(m_controller.spectralType())));
    m_temperature->setCurrentIndex(m_temperature->findData(int(m_controller.temperature())));
    m_luminosity->setCurrentIndex(m_luminosity->findData(int(m_controller.luminosity())));

    const bool swn = m_controller.swnTL();
    m_techHeading->setText(techLevelHeading(swn));
    const std::vector<TechnologyLevel> levels =
        cases<TechnologyLevel>(swn ? TechnologyLevelSystem::swn : TechnologyLevelSystem::traveller);
    // The list is replaced before the level is set, because after a change of notation the level
    // belongs to the new list and not to the old one.
    m_maxTechLevel->setLevels(QList<TechnologyLevel>(levels.begin(), levels.end()));
    m_maxTechLevel->setLevel(m_controller.maxTechLevel());
    m_maxTechLevelLabel->setText(m_controller.randomTL() ? QStringLiteral("Max TL") : QStringLiteral("Tech Level"));
    showUniverseState();
}

void SystemGeneratorView::showUniverseState()
{
    // The lookup is repeated at each refresh, since both the target hex and the stored records can
    // change between two calls.
    m_storeButton->setText(m_controller.hexIsTaken() ? QStringLiteral("Replace") : QStringLiteral("Save"));
    m_hexLabel->setText(QStringLiteral("HEX: ") + m_controller.coordinates().description());

    const ZozuvuzezUniverse& universe = m_controller.universe();
    // A single stored record is enough to lock the notation. The toggle returns when a refresh
    // finds the universe empty again.
    const bool locked = !universe.data().empty();
    m_notationToggle->setVisible(!locked);
    m_notationLock->setVisible(locked);
    m_notationLockText->setText(QStringLiteral("Locked to ") + notationName(m_controller.swnTL()));

    // The captions follow the universe's notation, whereas the lock text above names the
    // controller's.
    const bool traveller = universe.usesTravellerTechLevels();
    m_zozuvuzezsAware->setText(traveller ? QStringLiteral("Imperium") : QStringLiteral("Zozuvuzezs"));
    m_satharAware->setText(traveller ? QStringLiteral("Zhodani") : QStringLiteral("Sathar"));
}

void SystemGeneratorView::showSystem()
{
    const StarSystem& system = m_controller.starSystem();
    m_systemView->setStarSystem(system);
    m_worldsView->setStarSystem(system);
    // The pointer is good only until the system changes, so it is used at once and not kept. The
    // belts and gas giants are passed separately because they belong to the system and not to the
    // world.
    if (const WorldData* mainWorld = m_controller.mainWorld()) {
        m_panel->setWorld(*mainWorld, system.planetoidBelts, system.gasGiant);
        m_panel->show();
    } else {
        // Hiding the panel also makes worldEditPanel() return null, so callers cannot reach a
        // world of the previous system through it.
        m_panel->hide();
    }
}

void SystemGeneratorView::onMainWorldEdited(const WorldData& world)
{
    // The edit has to be in the controller's system before the views are refreshed, as they are
    // given that system. The panel is not set again, since the edit came from it. The edit reaches
    // the universe only with the next save.
    m_controller.setMainWorld(world);
    const StarSystem& system = m_controller.starSystem();
    m_systemView->setStarSystem(system);
    m_worldsView->setStarSystem(system);
}

} // namespace kelvara
