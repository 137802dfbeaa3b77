// The sidebar's rows are as high as their texts laid out in full would make them, under both font
// sets, whether or not the row's font has every letter of the text.
#include "app/sidebar_content.h"
#include "app/sidebar_item_delegate.h"
#include "app/sidebar_view.h"
#include "support/font_sets.h"

#include <gtest/gtest.h>

#include <QStyledItemDelegate>

using namespace kelvara;

TEST(SidebarRowSize, RowsAreAsHighAsTheirWholeTextsWithFallbackFontsAndBoldRows)
{
    // Accented Latin, Arabic, Chinese, Thai, an emoji, stacked marks, Devanagari and Georgian:
    // texts that a single font seldom covers. Letters taken from a fallback font can make a line
    // higher than the row font's own metrics say.
    const char* const names[] = {
        "Imperium", "Caf\u00e9 \u00c9toile", "\u0627\u0644\u0627\u062a\u062d\u0627\u062f \u0627\u0644\u0639\u0631\u0628\u064a",
        "\u4e2d\u534e\u5e1d\u56fd", "\u0e44\u0e17\u0e22", "\U0001F680 Rocketeers", "a\u0301\u0302\u0303\u0304\u0305", "\u2026",
        "\u0928\u092e\u0938\u094d\u0924\u0947", "\u10e5\u10d0\u10e0\u10d7\u10e3\u10da\u10d8",
    };
    for (const char* family : test::fontSets) {
        SCOPED_TRACE(family);
        test::FontSet fonts{QString::fromLatin1(family)};
        std::vector<Faction> factions;
        for (const char* name : names) {
            Faction faction;
            faction.id = QUuid::createUuid();
            faction.name = QString::fromUtf8(name);
            factions.push_back(faction);
        }
        SidebarView view;
        view.resize(240, 600);
        // The group has to be open, or its factions would have no rows to measure.
        view.setContent(sidebarContent(factions, false, {FactionCategory::other}), std::nullopt);
        // Filled in by hand from the view's font, metrics and icon size. Both delegates get this
        // same option, so a difference in height comes from the delegates themselves.
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.font = view.font();
        option.fontMetrics = view.fontMetrics();
        option.decorationSize = view.iconSize();
        option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
        option.widget = &view;
        // The plain delegate lays out the whole text and serves as the measure.
        const QStyledItemDelegate whole;
        for (int row = 0; row < view.model()->rowCount(); ++row) {
            const QModelIndex index = view.model()->index(row, 0);
            SCOPED_TRACE(index.data().toString().toStdString());
            // Section titles get half their plain height on top, other rows 8 pixels: a plain
            // height of 18 gives 27 for a title and 26 for another row.
            const int padding = index.data(SidebarItemDelegate::SectionTitleRole).toBool()
                                    ? whole.sizeHint(option, index).height() / 2
                                    : 8;
            EXPECT_EQ(view.itemDelegate()->sizeHint(option, index).height(), whole.sizeHint(option, index).height() + padding);
        }
    }
}
