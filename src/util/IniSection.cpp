/*
 * Reads and changes one section of INI text held as bytes. The text is cut into lines given as
 * offsets, the span of the wanted section is found, and reading and writing both walk that span
 * only. Writing does not rebuild the text from its lines: it collects replacements by offset and
 * applies them to a copy, which is how the other bytes survive. The two file functions wrap the
 * two in-memory ones.
 */
#include "IniSection.h"

#include <QFile>
#include <QSaveFile>

namespace inifile {

namespace {

// One line of the file: [begin, end) without its line end, the line end after it.
struct Line
{
    qsizetype begin = 0;
    qsizetype end = 0; // before the line end
    qsizetype next = 0; // after the line end
};

// Empty content gives no lines, and a final line end does not start another one. "a\r\nb" gives
// (begin 0, end 1, next 3) and (3, 4, 4); next equal to end marks a last line without a line end.
QList<Line> linesOf(const QByteArray &content)
{
    QList<Line> lines;
    qsizetype pos = 0;
    while (pos < content.size()) {
        qsizetype nl = content.indexOf('\n', pos);
        Line l;
        l.begin = pos;
        if (nl < 0) {
            l.end = content.size();
            l.next = content.size();
        } else {
            // A CR counts as part of the line end only inside this line. Without nl > pos, an LF
            // as the very first byte would make at() read index -1.
            l.end = nl > pos && content.at(nl - 1) == '\r' ? nl - 1 : nl;
            l.next = nl + 1;
        }
        lines.append(l);
        pos = l.next;
    }
    return lines;
}

QByteArray textOf(const QByteArray &content, const Line &l)
{
    return content.mid(l.begin, l.end - l.begin);
}

bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The section name of a header line, or nothing for any other line.
bool headerName(const QByteArray &text, QByteArray &name)
{
    const QByteArray t = text.trimmed();
    if (!t.startsWith('['))
        return false;
    const qsizetype close = t.indexOf(']');
    if (close < 0)
        return false;
    // Text after the first "]" is ignored, so "[Main] x" gives "Main". Blanks inside the brackets
    // stay in the name; sameName() trims them when comparing.
    name = t.mid(1, close - 1);
    return true;
}

bool isComment(const QByteArray &text)
{
    const QByteArray t = text.trimmed();
    return t.startsWith(';') || t.startsWith('#');
}

// Line indexes of [section]: the header and one past its last line; header -1 when missing.
struct SectionSpan
{
    int header = -1;
    int end = 0;
};

SectionSpan findSection(const QByteArray &content, const QList<Line> &lines,
                        const QByteArray &section)
{
    SectionSpan s;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray name;
        if (!headerName(textOf(content, lines.at(i)), name))
            continue;
        // The next header of whatever name closes the section, so a second section of the same
        // name further down is not looked at.
        if (s.header >= 0) {
            s.end = i;
            return s;
        }
        if (sameName(name, section))
            s.header = i;
    }
    s.end = int(lines.size());
    return s;
}

// The key of a key line, or false.
bool keyOf(const QByteArray &text, QByteArray &key)
{
    if (isComment(text))
        return false;
    const qsizetype eq = text.indexOf('=');
    // Covers both a line without "=" (-1) and one that starts with it (0). A name of blanks only,
    // as in " =x", passes here and is refused by the last line.
    if (eq <= 0)
        return false;
    key = text.left(eq).trimmed();
    return !key.isEmpty();
}

QByteArray lineEndOf(const QByteArray &content, const QList<Line> &lines)
{
    if (!lines.isEmpty() && lines.first().next > lines.first().end)
        return content.mid(lines.first().end, lines.first().next - lines.first().end);
    return QByteArrayLiteral("\r\n");
}

} // namespace

Entries readSection(const QByteArray &content, const QByteArray &section)
{
    Entries entries;
    const QList<Line> lines = linesOf(content);
    const SectionSpan s = findSection(content, lines, section);
    if (s.header < 0)
        return entries;
    for (int i = s.header + 1; i < s.end; ++i) {
        const QByteArray text = textOf(content, lines.at(i));
        QByteArray key;
        if (!keyOf(text, key))
            continue;
        bool seen = false;
        for (const auto &e : entries)
            seen = seen || sameName(e.first, key);
        // The value starts after the first "=", so later ones belong to it: "a=b=c" gives "b=c".
        if (!seen)
            entries.append({key, text.mid(text.indexOf('=') + 1).trimmed()});
    }
    return entries;
}

QByteArray writeSection(const QByteArray &content, const QByteArray &section, const Entries &values)
{
    const QList<Line> lines = linesOf(content);
    const QByteArray eol = lineEndOf(content, lines);
    const SectionSpan s = findSection(content, lines, section);

    // Replacements as (begin, end, new bytes), in file order; applied from the back.
    struct Edit
    {
        qsizetype begin;
        qsizetype end;
        QByteArray bytes;
    };
    QList<Edit> edits;
    QByteArray added;
    if (s.header < 0) {
        QByteArray block;
        // A last line without a line end gets one first; otherwise the new header would be glued
        // to it.
        if (!content.isEmpty() && !content.endsWith('\n'))
            block += eol;
        block += '[' + section + ']' + eol;
        for (const auto &[key, value] : values)
            block += key + '=' + value + eol;
        return content + block;
    }

    // Index of the line after which new keys go. It starts at the header for a section without
    // keys and moves to each key line found, whether or not that key is in values.
    int lastKey = s.header;
    QList<bool> written(values.size(), false);
    for (int i = s.header + 1; i < s.end; ++i) {
        const Line &l = lines.at(i);
        const QByteArray text = textOf(content, l);
        QByteArray key;
        if (!keyOf(text, key))
            continue;
        lastKey = i;
        for (int v = 0; v < values.size(); ++v) {
            // An entry is used up by the first line that matches it. A key repeated lower down
            // keeps its old value, which fits readSection(), where the first line wins.
            if (written.at(v) || !sameName(values.at(v).first, key))
                continue;
            written[v] = true;
            // Only the value changes: the key as written, the blanks around the value and the
            // line end stay; an equal value leaves the line alone.
            qsizetype from = text.indexOf('=') + 1;
            qsizetype to = text.size();
            while (from < to && (text.at(from) == ' ' || text.at(from) == '\t'))
                ++from;
            while (to > from && (text.at(to - 1) == ' ' || text.at(to - 1) == '\t'))
                --to;
            // Offsets in the line are turned into offsets in the content. For "Port = 80 "
            // starting at 10, from is 7 and to is 9, so bytes 17 to 19 are replaced and both
            // blanks stay.
            if (text.mid(from, to - from) != values.at(v).second)
                edits.append({l.begin + from, l.begin + to, values.at(v).second});
            break;
        }
    }
    for (int v = 0; v < values.size(); ++v) {
        if (!written.at(v))
            added += values.at(v).first + '=' + values.at(v).second + eol;
    }
    // The insertion point lies behind the last key line and so behind every edit, which means
    // inserting first moves none of them. The edits then run from back to front, because a value
    // of another length shifts all that follows it.
    QByteArray out = content;
    if (!added.isEmpty()) {
        const Line &after = lines.at(lastKey);
        if (after.next == after.end) // the file's last line has no line end
            added.prepend(eol);
        out.insert(after.next, added);
    }
    for (qsizetype e = edits.size() - 1; e >= 0; --e)
        out.replace(edits.at(e).begin, edits.at(e).end - edits.at(e).begin, edits.at(e).bytes);
    return out;
}

Entries readSectionFile(const QString &path, const QByteArray &section)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return readSection(f.readAll(), section);
}

bool writeSectionFile(const QString &path, const QByteArray &section, const Entries &values)
{
    QByteArray content;
    QFile in(path);
    if (in.exists()) {
        // A file that exists but cannot be read must stop here. Taken as empty, it would be
        // replaced by one holding just this section.
        if (!in.open(QIODevice::ReadOnly))
            return false;
        content = in.readAll();
        in.close();
    }
    const QByteArray out = writeSection(content, section, values);
    // When all values are already as wanted, the file is not written at all.
    if (out == content && in.exists())
        return true;
    QSaveFile save(path);
    if (!save.open(QIODevice::WriteOnly))
        return false;
    // The result needs no check here: QSaveFile remembers a failed write, and commit() then
    // returns false and leaves the target file untouched.
    save.write(out);
    return save.commit();
}

} // namespace inifile
