// A record's text that holds markup, and the labels of a window that read it as rich text instead
// of showing it as typed.
#pragma once

#include "support/screen_faults.h"

#include <QLabel>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

namespace kelvara::test {

// What every label read as rich text starts with.
inline const QString& markupMark()
{
    static const QString mark = QStringLiteral("<b>x</b>");
    return mark;
}

// Bold, an image as large as a screen and an entity, then words: as typed, none of them has an
// effect, and the words after them show.
inline QString markupText(const QString& words = QStringLiteral("The Extraordinary"))
{
    return markupMark() + QStringLiteral(" <img src='markup-image.png' width=4000 height=4000> &amp; ") + words;
}

// Each label under `root` (dialogs and alerts it holds included) that shows a text holding the
// markup as rich text: in bold, with an image, or with the entity turned into "&".
inline std::vector<std::string> markupReadAsRichText(const QWidget& root)
{
    std::vector<std::string> found;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (!label->text().contains(markupMark()) || !screen_faults_detail::isRichText(*label))
            continue;
        found.push_back(widgetName(label) + " reads " + quoted(label->text()) + " as rich text");
    }
    return found;
}

} // namespace kelvara::test
