// The constant tables and texts of the world-profile reference: what every code of a profile line means.
#pragma once

#include "model/technology_level.h"
#include "model/trade_class.h"

#include <QString>
#include <QStringView>

#include <span>
#include <vector>

namespace kelvara {

// Everything the reference window shows, apart from its layout. The tables are constants in
// read-only data, shared by every window; the rows of the profile entries are worked out from the
// model's code tables and texts, so they always agree with what the rest of the program prints.
class UWPReference {
public:
    // One column of the header line and what it stands for.
    struct LegendRow {
        QStringView abbr;
        QStringView meaning;
    };
    // Expected ship traffic for one Importance value.
    struct ShipTrafficRow {
        QStringView abbr;
        QStringView meaning;
        int weekly;
        int daily;
    };
    struct TradeGroup {
        QStringView category;
        std::span<const TradeClass> codes;
    };
    // One digit of an extension and what it measures.
    struct FieldRow {
        QStringView field;
        QStringView note;
    };
    struct RankRow {
        QStringView code;
        QStringView rank;
    };
    // A code and its meaning, as the profile entries list them.
    struct CodeRow {
        QString code;
        QString text;

        friend bool operator==(const CodeRow&, const CodeRow&) = default;
    };
    // A code, its name and the symbol the map draws for it (empty for most trade classes).
    struct MarkerRow {
        QString code;
        QString name;
        QString marker;

        friend bool operator==(const MarkerRow&, const MarkerRow&) = default;
    };

    // The columns of an extended profile line, as the header shows them.
    static QString headerLine();

    static std::span<const LegendRow> legend();
    static std::span<const ShipTrafficRow> shipTraffic();
    // Every trade class once, in case order.
    static std::span<const TradeGroup> tradeGroups();
    static std::span<const QStringView> importanceModifiers();
    static std::span<const FieldRow> economicFields();
    static std::span<const FieldRow> culturalFields();
    static std::span<const QStringView> resourceUnits();
    // Case-sensitive: "c" and "C" are different ranks.
    static std::span<const RankRow> nobilityRanks();
    // The digits of the values 0 to 33.
    static std::span<const RankRow> eHexKey();

    // The ten entries on the codes of a profile line.
    static QString starportTitle();
    static QString sizeTitle();
    static QString atmosphereTitle();
    static QString hydrographicsTitle();
    static QString populationTitle();
    static QString governmentTitle();
    static QString lawLevelTitle();
    static QString techLevelTitle();
    static QString basesTitle();
    static QString tradeCodesTitle();

    static QString populationNote();
    static QString basesNote();

    static std::vector<CodeRow> starportRows();
    static std::vector<CodeRow> sizeRows();
    static std::vector<CodeRow> atmosphereRows();
    static std::vector<CodeRow> hydrographicsRows();
    static std::vector<CodeRow> populationRows();
    // The short names of the governments.
    static std::vector<CodeRow> governmentRows();
    static std::vector<CodeRow> lawLevelRows();
    // The levels of one notation, labelled by their raw value.
    static std::vector<CodeRow> techLevelRows(TechnologyLevelSystem system);
    static std::vector<MarkerRow> baseRows();
    static std::vector<MarkerRow> tradeClassRows(const TradeGroup& group);

    // The section on the extensions of a profile line and its five entries.
    static QString extensionsHeader();
    static QString importanceTitle();
    static QString importanceIntroduction();
    static QString shipTrafficHeading();
    static QString economicTitle();
    static QString culturalTitle();
    static QString nobilityTitle();
    static QString resourceUnitsTitle();
    // "•" and two blanks before a line of importanceModifiers().
    static QString bulletLine(QStringView line);

    static QString eHexHeader();
    static QString eHexTitle();
    static QString eHexNote();
};

} // namespace kelvara
