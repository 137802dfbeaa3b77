/*
 * Makes the labels, fields, rows and columns that forms put together, and wraps a content widget
 * in a scrolling page. The widgets come back without a parent, so they belong to the caller until
 * a layout or parent takes them. The page functions build on each other: makeFormPage lays out the
 * column, then fillWithFormPage hands the content, within a width limit if one is given, to
 * fillWithScrollingPage.
 */
#include "widgets/form_kit.h"

#include "widgets/elided_line.h"
#include "widgets/scrolling_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kelvara {

QColor secondaryTextColor(const QPalette& palette, QPalette::ColorGroup group)
{
    return palette.color(group, QPalette::PlaceholderText);
}

void makeSecondary(QLabel& label)
{
    QPalette palette = label.palette();
    // Setting the role without a group gives active, inactive and disabled text this same colour.
    palette.setColor(QPalette::WindowText, secondaryTextColor(palette));
    label.setPalette(palette);
}

QLabel* secondaryLine(bool caption)
{
    auto* line = new QLabel;
    makeSecondary(*line);
    if (caption) {
        QFont font = line->font();
        // A 10 point font becomes 8.5.
        font.setPointSizeF(font.pointSizeF() * 0.85);
        line->setFont(font);
    }
    return line;
}

QLabel* formTitle()
{
    auto* title = new QLabel;
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 2.0);
    title->setFont(font);
    return title;
}

QLabel* formHeading(const QString& text)
{
    auto* heading = new QLabel(text);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    heading->setContentsMargins(0, 5, 0, 0);
    return heading;
}

QLineEdit* formField(const QString& placeholder, int width)
{
    auto* field = new QLineEdit;
    field->setPlaceholderText(placeholder);
    if (width > 0)
        field->setFixedWidth(width);
    return field;
}

QHBoxLayout* formRow(int spacing)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

void setFieldText(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}

void showElided(QLabel& label, const QString& text, int room)
{
    const QString shown = elidedLine(label.fontMetrics(), text, room);
    label.setText(shown);
    // An uncut text clears the tooltip, so none stays behind from a longer text shown earlier.
    label.setToolTip(shown == text ? QString() : text);
}

QVBoxLayout* makeFormColumn(QWidget* content)
{
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(6);
    return column;
}

void fillWithFormPage(QWidget* form, QWidget* content, int maximumWidth)
{
    if (maximumWidth <= 0) {
        fillWithScrollingPage(form, content);
        return;
    }
    content->setMaximumWidth(maximumWidth);
    auto* page = new QWidget;
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // The content has the only stretch factor above zero and takes the width first; past its
    // maximum the rest goes to the empty stretch. With a maximum of 600 on a page 900 wide, 300
    // stay blank after it.
    pageLayout->addWidget(content, 1);
    pageLayout->addStretch(0);
    fillWithScrollingPage(form, page);
}

QVBoxLayout* makeFormPage(QWidget* form, QWidget* content)
{
    QVBoxLayout* column = makeFormColumn(content);
    fillWithFormPage(form, content);
    return column;
}

} // namespace kelvara
