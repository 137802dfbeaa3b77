// What a list-beside-editor screen shows and changes: the rows of one collection of the universe,
// the editor of one of its records or of a new one, and the deletions.
#pragma once

#include "model/list_texts.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class QWidget;

namespace kelvara {

// A record travels as a QVariant copy: the screen keeps the copy taken when its row was chosen
// and hands it back to make the editor or to delete it. Positions count the listed rows, first
// row 0; a source that filters its collection maps them back itself. Every row of one source has
// the same detail lines, in number and style: the list makes all rows as high as one.
class ListEditorSource : public QObject {
    Q_OBJECT

public:
    // Both in the secondary text colour; caption2 is the smaller of the two.
    enum class TextStyle { caption, caption2 };
    struct DetailLine {
        QString text;
        TextStyle style = TextStyle::caption;

        friend bool operator==(const DetailLine&, const DetailLine&) = default;
    };
    // A 12 × 12 mark before the row's texts.
    enum class Swatch { none, circle, square };
    struct Row {
        QString title;
        QList<DetailLine> details;
        Swatch swatch = Swatch::none;
        QColor swatchColor;
    };
    using Texts = ListTexts;

    using QObject::QObject;

    // Read again whenever changed() is emitted, so a text may follow the universe; the
    // placeholder's texts are read once, when the screen is made.
    virtual Texts texts() const = 0;
    virtual int count() const = 0;
    virtual Row row(int position) const = 0;
    virtual QVariant record(int position) const = 0;
    // The identifier text of the record: the key of its editor.
    virtual QString key(const QVariant& record) const = 0;
    // Whether the row at the position lists a record equal, in every field, to this copy.
    virtual bool lists(int position, const QVariant& record) const = 0;
    // The editor of the record, or of a new record for an invalid QVariant; the caller owns it.
    virtual QWidget* makeEditor(const QVariant& record) const = 0;
    // Removes every record with the copy's identifier from the universe and saves it.
    virtual void deleteRecord(const QVariant& record) = 0;
    // Removes the records listed at the positions and saves the universe.
    virtual void deleteRows(const QList<int>& positions) = 0;

signals:
    // The rows or the texts may have changed.
    void changed();
};

} // namespace kelvara
