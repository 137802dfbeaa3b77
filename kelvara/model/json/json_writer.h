// Writes JSON text, indented one member per line with keys in order, a block at a time.
#pragma once

#include "model/code_table.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class QIODevice;

namespace kelvara::json {

enum class TextWriting { written, notFinite, writeFailed, tooLarge };

// What one level of nesting adds at the start of a line. `fourSpaces` gives the text of
// QJsonDocument::toJson(Indented) byte for byte; universe files use `tab`, which keeps deeply
// nested worlds readable at a fraction of the size.
enum class Indentation { fourSpaces, tab };

// What becomes of a number that is not finite: the text fails with TextWriting::notFinite, or
// the number is written as null, as QJsonDocument writes it.
enum class NotFiniteNumbers { fail, writeNull };

// Room that formatShortest needs.
inline constexpr std::size_t kShortestTextSize = 32;
// Writes at `out` the text QByteArray::number(value, 'g', QLocale::FloatingPointShortest) gives
// for a finite value: the shortest digits that read back as the value, in plain or exponent form,
// whichever is shorter (plain on a tie), and zero of either sign as "0"; returns the end of the
// text.
char* formatShortest(char* out, double value);

// The text of a document written as it goes, without a tree of QJsonValues: objects and arrays
// are opened and closed, keys and values written in between. The text is that of
// QJsonDocument::toJson(Indented) for the equivalent QJsonObject, with the given indentation. Keys
// of an object must come in increasing byte order, the order in which QJsonObject keeps plain
// keys (checked in debug builds for keys of plain ASCII, the keys records write).
//
// The text goes through a block of at most a megabyte, handed to the sink whenever it fills, so
// that a large document never needs a second copy in memory. Writing stops counting at the first failure:
// a number that is not finite, a sink that refuses the bytes, or a text longer than maxBytes.
// Later calls are harmless and their text is dropped; finish() tells the outcome.
class TextWriter {
public:
    using Sink = std::function<bool(const char* data, qsizetype size)>;

    TextWriter(Sink sink, qint64 maxBytes, Indentation indentation,
               NotFiniteNumbers notFinite = NotFiniteNumbers::fail);
    // Writes to an open device.
    TextWriter(QIODevice& device, qint64 maxBytes, Indentation indentation);
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    ~TextWriter();

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();

    void key(const QString& name);
    void key(QLatin1StringView name);
    template <std::size_t N>
    void key(const char (&name)[N])
    {
        keyUtf8(std::string_view(name, N - 1));
    }

    void value(const QString& text);
    void value(QLatin1StringView text);
    template <std::size_t N>
    void value(const char (&text)[N])
    {
        valueUtf8(std::string_view(text, N - 1));
    }
    // Only a bool itself, never a pointer turned into one.
    template <typename B>
        requires std::is_same_v<B, bool>
    void value(B flag)
    {
        boolean(flag);
    }
    void value(int number) { value(qint64(number)); }
    void value(qint64 number);
    // As QJsonValue keeps a double: an integral value from -2^53 to 2^53 is written as an integer
    // (-0 as 0), any other finite value in its shortest form.
    void value(double number);
    // The text of json::uuidText.
    void value(const QUuid& id);
    // A code by its raw value.
    template <typename E>
        requires std::is_enum_v<E> && requires { CodeTable<E>::entries; }
    void value(E code)
    {
        valueUtf8(rawValueText(code));
    }
    // A record, by its writeJson.
    template <typename T>
        requires requires(const T& record, TextWriter& writer) { record.writeJson(writer); }
    void value(const T& record)
    {
        record.writeJson(*this);
    }
    template <typename T>
    void value(const std::vector<T>& elements)
    {
        array(elements);
    }
    template <typename T>
    void value(const std::set<T>& elements)
    {
        array(elements);
    }
    template <typename T>
    void value(const QList<T>& elements)
    {
        array(elements);
    }
    void null();
    // A number stored as a double, written as QJsonDocument writes a double: never as an integer.
    void doubleValue(double number);

    // Keeps a copy of the text of the next value, from its first byte to its last, in `text`
    // until endCapture(): the value is written as usual, and its copy can be written again by
    // rawValue() at the same depth of a writer with the same indentation. Captures do not nest.
    void beginCapture(QByteArray& text);
    // Ends the capture; the copy is whole only when the writer is still ok().
    void endCapture();
    // A value whose text a capture took, written as it is.
    void rawValue(QByteArrayView text);

    // A key and its value.
    template <typename K, typename V>
    void member(const K& name, const V& content)
    {
        key(name);
        value(content);
    }

    // False once the text has failed.
    bool ok() const { return m_failure == TextWriting::written; }
    // Hands the rest of the text to the sink once the outermost object is closed; tells how the
    // whole text went.
    TextWriting finish();

private:
    template <typename Elements>
    void array(const Elements& elements)
    {
        beginArray();
        for (const auto& element : elements) {
            // A failed text is dropped anyway; a long list need not be written out.
            if (!ok())
                break;
            value(element);
        }
        endArray();
    }

    void boolean(bool flag);
    void keyUtf8(std::string_view name);
    void valueUtf8(std::string_view text);
    // Reserves room for the start of a value and `bytes` more, writes the separator and
    // indentation of an array element (nothing after a key) and returns where the value goes.
    char* beginValue(qsizetype bytes);
    // The same for a key of an object.
    char* beginKey(qsizetype bytes);
    // Ends a key that starts at `start` and was written up to `out`.
    void endKey(const char* start, char* out);
    // After a comma if the container has elements already, the line end and the indentation.
    char* nextLine(char* out);
    char* indented(char* out, qsizetype level) const;
    // Room for the start of a line at the current depth.
    qsizetype lineRoom() const;
    void open(char bracket);
    void close(char bracket);
    void checkKeyOrder(const char* start, const char* end);

    bool flush();
    bool fail(TextWriting failure);
    // Room for `bytes` more bytes at the cursor; returns the cursor.
    char* room(qsizetype bytes);
    void makeRoom(qsizetype bytes);

    Sink m_sink;
    qint64 m_maxBytes;
    qsizetype m_indentWidth;
    char m_indentByte;
    // A run of indentation bytes, copied whole at the start of a line.
    const char* m_indentRun;
    bool m_notFiniteAsNull;
    QByteArray m_block;
    // The block's bytes, never shared, so that writing needs no detach check: its start, the end
    // of what is written and the end of the block.
    char* m_data;
    char* m_cursor;
    char* m_end;
    qint64 m_total = 0;
    TextWriting m_failure = TextWriting::written;
    // Per open container, innermost last: whether it has an element or member yet.
    std::vector<char> m_started;
    // Whether the place of the next value is written: after a key, or at the start of a capture.
    bool m_valuePlaced = false;
    // The copy being captured, and where in the block its next bytes start.
    QByteArray* m_capture = nullptr;
    qsizetype m_captureStart = 0;
    // Per open object, the last key of plain ASCII written; checked only in debug builds.
    std::vector<std::optional<std::string>> m_lastKeys;
};

} // namespace kelvara::json
