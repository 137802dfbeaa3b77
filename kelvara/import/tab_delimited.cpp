/*
 * Turns the bytes of a fetched table into rows keyed by column header, in steps the caller chains:
 * bytes to text, text out of an optional JSON string, text to rows. The last step walks the text
 * once, cutting lines and fields as views into it, and copies a field when it enters the header or
 * a row.
 */
#include "import/tab_delimited.h"

#include "model/json/json_document.h"

#include <QStringDecoder>

namespace kelvara::travellermap {

namespace {

// Each separator is a single UTF-16 unit and none is a surrogate, so the text can be tested unit
// by unit.
bool isLineBreak(char16_t c)
{
    switch (c) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
        return true;
    default:
        return false;
    }
}

// The fields of a line; none when one of them is longer than maxFieldLength.
std::optional<std::vector<QStringView>> fields(QStringView line)
{
    std::vector<QStringView> result;
    qsizetype start = 0;
    for (;;) {
        qsizetype tab = line.indexOf(u'\t', start);
        const qsizetype end = tab < 0 ? line.size() : tab;
        if (end - start > maxFieldLength)
            return std::nullopt;
        // Empty fields are kept so that positions stay aligned with the header; a tab at the end
        // of a line gives a last empty field.
        result.push_back(line.mid(start, end - start));
        if (tab < 0)
            return result;
        start = tab + 1;
    }
}

} // namespace

std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs on assignment to a QString; with auto it would be put off past the error
    // check below.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString unwrapJSONString(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(u'"'))
        return text;
    // A JSON text must be an array or an object at the top, so the string travels in an array.
    const QByteArray wrapped = '[' + trimmed.toUtf8() + ']';
    const auto document = json::Document::parse(wrapped);
    if (!document)
        return text;
    const json::Value root = document->root();
    // Two strings side by side, as in "a","b", also parse once wrapped, so the size check turns
    // them away.
    if (root.size() != 1 || !root.at(0).isString())
        return text;
    return root.at(0).toString();
}

std::optional<std::vector<SectorRow>> parseTabDelimited(const QString& text)
{
    std::vector<SectorRow> rows;
    qsizetype dataLines = 0;
    std::vector<QString> header;
    bool haveHeader = false;

    const QStringView all(text);
    qsizetype start = 0;
    const qsizetype size = all.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && !isLineBreak(all[end].unicode()))
            ++end;
        const QStringView line = all.mid(start, end - start);
        start = end + 1;
        if (line.isEmpty() || line.front() == u'#')
            continue;

        // Counted before the fields are cut, so unreadable lines use up the allowance too.
        if (haveHeader && ++dataLines > maxTableRows)
            return std::nullopt;
        const std::optional<std::vector<QStringView>> lineFields = fields(line);
        if (!haveHeader) {
            if (!lineFields)
                return std::nullopt;
            header.reserve(lineFields->size());
            for (QStringView field : *lineFields)
                header.push_back(field.toString());
            haveHeader = true;
            continue;
        }
        if (!lineFields)
            continue;
        SectorRow row;
        // With five headers and three fields the row holds three cells and the other two columns
        // are absent; fields beyond the header are dropped.
        const size_t count = std::min(header.size(), lineFields->size());
        row.reserve(qsizetype(count));
        for (size_t i = 0; i < count; ++i)
            row.insert(header[i], (*lineFields)[i].toString());
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace kelvara::travellermap
