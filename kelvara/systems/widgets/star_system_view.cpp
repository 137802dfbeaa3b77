/*
 * Lays out a fixed-width card of three text lines and fills it from a star system. The constructor
 * makes the labels and their layouts once; afterwards only texts and visibility change. Both the
 * constructor and setStarSystem end in showSummary, which derives a new SystemSummary from the
 * stored system and copies its parts into the labels. Parts that do not apply, such as a second
 * star code, are hidden rather than removed.
 */
#include "systems/widgets/star_system_view.h"

#include "systems/system_summary.h"
#include "systems/widgets/summary_text_styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kelvara {

namespace {

// Plain text keeps a name or description that contains markup characters from being read as rich
// text, which QLabel would otherwise detect by itself.
QLabel* label(const QString& objectName, const QFont& font, QWidget* parent)
{
    auto* result = new QLabel(parent);
    result->setObjectName(objectName);
    result->setFont(font);
    result->setTextFormat(Qt::PlainText);
    return result;
}

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* result = new QLabel(text, parent);
    result->setFont(summarystyle::bold(parent->font()));
    return result;
}

// A value that wraps onto further lines instead of being cut, leading-aligned.
void wrapping(QLabel* value)
{
    value->setWordWrap(true);
    value->setAlignment(Qt::AlignLeading | Qt::AlignTop);
}

} // namespace

// The labels get this view as parent from the start, because showSummary calls setVisible(true) on
// some of them, and a widget without a parent would open as a window of its own. Their fonts are
// derived from the view's font at this moment.
StarSystemView::StarSystemView(const StarSystem& starSystem, bool tall, int viewWidth, QWidget* parent)
    : ParameterBand(parent),
      m_starSystem(starSystem),
      m_tall(tall),
      m_starsLabel(label(QStringLiteral("starsLabel"), summarystyle::bold(font()), this)),
      m_firstCode(label(QStringLiteral("firstStarCode"), summarystyle::monospaced(font()), this)),
      m_slash(label(QStringLiteral("starCodeSeparator"), font(), this)),
      m_secondCode(label(QStringLiteral("secondStarCode"), summarystyle::monospaced(font()), this)),
      m_starDescription(label(QStringLiteral("starDescription"), summarystyle::monospacedSubheadline(font()), this)),
      m_orbit(label(QStringLiteral("mainWorldOrbit"), summarystyle::monospaced(font()), this)),
      m_habitableZone(label(QStringLiteral("habitableZoneOffset"), font(), this)),
      m_climate(label(QStringLiteral("climate"), summarystyle::monospaced(font()), this)),
      m_worldType(label(QStringLiteral("mainWorldType"), summarystyle::monospaced(font()), this)),
      m_race(label(QStringLiteral("prevalentRace"), font(), this))
{
    // The separator's text never changes; showSummary only shows or hides it.
    m_slash->setText(QStringLiteral("/"));
    wrapping(m_climate);
    wrapping(m_worldType);
    // A long description of the stars goes on over further lines in a narrow view.
    wrapping(m_starDescription);
    // Has to follow wrapping(), which sets a leading alignment that this replaces.
    m_starDescription->setAlignment(Qt::AlignTrailing | Qt::AlignTop);

    // The lines keep the usual gap between their items; the stack itself has none.
    auto* stars = new QHBoxLayout;
    stars->setSpacing(6);
    stars->addWidget(m_starsLabel);
    stars->addWidget(m_firstCode);
    stars->addWidget(m_slash);
    stars->addWidget(m_secondCode);
    // The stretch gives the description all the width that the label and the codes leave, so its
    // trailing text ends at the card's right edge.
    stars->addWidget(m_starDescription, 1);

    auto* orbit = new QHBoxLayout;
    orbit->setSpacing(6);
    // Top alignment keeps captions level with the first line of a value that wraps, here the
    // climate and below the world type.
    orbit->addWidget(boldLabel(QStringLiteral("MW Orbit:"), this), 0, Qt::AlignTop);
    orbit->addWidget(m_orbit, 0, Qt::AlignTop);
    orbit->addWidget(m_habitableZone, 0, Qt::AlignTop);
    orbit->addStretch(1);
    orbit->addWidget(boldLabel(QStringLiteral("Climate:"), this), 0, Qt::AlignTop);
    orbit->addWidget(m_climate, 0, Qt::AlignTop);

    auto* type = new QHBoxLayout;
    type->setSpacing(6);
    type->addWidget(boldLabel(QStringLiteral("MW Type:"), this), 0, Qt::AlignTop);
    type->addWidget(m_worldType, 0, Qt::AlignTop);
    type->addStretch(1);
    type->addWidget(boldLabel(QStringLiteral("PR:"), this), 0, Qt::AlignTop);
    type->addWidget(m_race, 0, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(5, 2, 5, 2);
    layout->addLayout(stars);
    layout->addLayout(orbit);
    layout->addLayout(type);
    // The 10 is the left and right margin of 5 set above: a viewWidth of 300 makes a card 310 wide
    // with 300 for the content.
    setFixedWidth(viewWidth + 10);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);

    showSummary();
}

void StarSystemView::setStarSystem(const StarSystem& starSystem)
{
    m_starSystem = starSystem;
    showSummary();
}

void StarSystemView::showSummary()
{
    const SystemSummary summary = SystemSummary::of(m_starSystem);
    m_starsLabel->setText(summary.starsLabel);
    m_starsLabel->setVisible(!summary.starsLabel.isEmpty());
    // QStringList::value gives an empty string for an index past the end, so a system with no
    // codes or one code needs no bounds check here or for the second code.
    m_firstCode->setText(summary.starCodes.value(0));
    m_firstCode->setVisible(summary.starCodes.size() >= 1);
    m_slash->setVisible(summary.starCodes.size() >= 2);
    m_secondCode->setText(summary.starCodes.value(1));
    m_secondCode->setVisible(summary.starCodes.size() >= 2);
    m_starDescription->setText(summary.starDescription);
    m_orbit->setText(summary.orbitText);
    m_habitableZone->setText(summary.habitableZoneText);
    // A hidden label also gives up its 6-point gap in the row, which an empty visible one would
    // keep.
    m_habitableZone->setVisible(!summary.habitableZoneText.isEmpty());
    m_climate->setText(summary.climate);
    m_worldType->setText(summary.typeText);
    m_race->setText(summary.raceText);
}

} // namespace kelvara
