#include "widgets/plain_message_texts.h"

#include "widgets/elided_text.h"

#include <QLabel>
#include <QMessageBox>

namespace kelvara {

void setPlainMessageTexts(QMessageBox& box, const QString& text, const QString& informativeText)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(withMarkRunsCut(text));
    box.setInformativeText(withMarkRunsCut(informativeText));
    // The box makes the informative text's label when it first gets a text, and names it so.
    if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
}

} // namespace kelvara
