/*
 * Turns a product-kind letter into the control names, captions and condition words of a product
 * range, all read from one constant table. Raw kind text is first normalised by productKindOf;
 * kindOf then finds the table row, and productSettings joins the row's words with fixed Thai and
 * English phrases. productWords picks one language out of that result, while productSearchKind
 * puts its own blank and "F" cases around the same normalisation. No call leaves state behind.
 */
#include "reportrules/ProductRangeRules.h"

namespace rangeframe {

namespace {

struct Kind
{
    const char *kind;
    const char *thaiWord; // "รหัสสินค้า"
    const char *englishWord; // "Product"
    const char *thaiStem; // "สินค้า": ช่วงรหัส<stem>, เลือกทุกรหัส<stem>, รหัส<stem>เริ่มต้น
};

// The first row must stay "P": kindOf falls back to kinds[0], and productKindOf falls back to the
// letter "P", so the two have to agree. A new row is accepted by productKindOf without further
// change and then also reaches productSearchKind, which passes every letter but "F" on as it is.
const Kind kinds[] = {
    {"P", "รหัสสินค้า", "Product", "สินค้า"},
    {"S", "รหัสบริการ", "Service", "บริการ"},
    {"M", "รหัสวัสดุ/เบ็ดเตล็ด", "Misc", "วัสดุ/เบ็ดเตล็ด"},
    // The English word of raw materials is "Raw Material" (a stray Thai letter in front of it
    // would print in every English condition).
    {"R", "รหัสวัตถุดิบ", "Raw Material", "วัตถุดิบ"},
    {"F", "รหัสสินค้าสำเร็จรูป", "Finish Good", "สินค้าสำเร็จรูป"},
};

const Kind &kindOf(const QString &productKind)
{
    const QString k = productKindOf(productKind);
    for (const Kind &entry : kinds) {
        if (k == QLatin1String(entry.kind))
            return entry;
    }
    return kinds[0];
}

// Shifts only a to z, e.g. 's' is 115 - 97 + 65 = 83, 'S'. Thai and other non-ASCII characters
// pass through unchanged.
QString upperAscii(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return out;
}

} // namespace

// The whole trimmed text has to match a row, so " f " gives "F" but "FG" gives "P".
QString productKindOf(const QString &productKind)
{
    const QString k = upperAscii(productKind.trimmed());
    for (const Kind &entry : kinds) {
        if (k == QLatin1String(entry.kind))
            return k;
    }
    return QStringLiteral("P");
}

// Any text yields complete settings because kindOf always returns a row. For "S" the English group
// caption becomes "Scope Service Code" and the all-box reads "Select All Service". The search
// hints are not set and stay empty.
RangeSettings productSettings(const QString &productKind)
{
    const Kind &k = kindOf(productKind);
    const QString stem = QString::fromUtf8(k.thaiStem);
    const QString word = QString::fromUtf8(k.englishWord);
    const QString spaces = QStringLiteral("     ");
    RangeSettings s;
    s.frameName = QStringLiteral("FaMulProductReport1");
    s.groupName = QStringLiteral("GbMulProduct");
    s.allName = QStringLiteral("ChkAllProduct");
    s.subject = QStringLiteral("Product");
    s.allWidth = 206;
    s.thai = {QStringLiteral("ช่วงรหัส") + stem, QStringLiteral("เลือกทุกรหัส") + stem,
              QStringLiteral("รหัส") + stem + QStringLiteral("เริ่มต้น") + spaces,
              QStringLiteral("รหัส") + stem + QStringLiteral("สิ้นสุด") + spaces};
    s.english = {QStringLiteral("Scope ") + word + QStringLiteral(" Code"),
                 QStringLiteral("Select All ") + word,
                 QStringLiteral("Begin ") + word + QStringLiteral(" Code") + spaces,
                 QStringLiteral("End ") + word + QStringLiteral(" Code") + spaces};
    const QString thaiWord = QString::fromUtf8(k.thaiWord);
    // Only prefix and allWord are given here; first, to and last keep the Thai defaults of
    // RangeWords.
    s.thaiWords = {thaiWord + QStringLiteral(" : "), QStringLiteral("ทุก") + thaiWord};
    s.englishWords = englishRangeWords(word + QStringLiteral(" Code : "),
                                       QStringLiteral("All ") + word);
    s.hasEnterCaptions = true;
    s.enterCaptions = {QString(), QStringLiteral("All Product"), QStringLiteral("From Code"),
                       QStringLiteral("To Code")};
    return s;
}

RangeWords productWords(const QString &productKind, bool english)
{
    const RangeSettings s = productSettings(productKind);
    return english ? s.englishWords : s.thaiWords;
}

QString productSearchKind(const QString &productKind)
{
    // Has to come before productKindOf, which turns blank text into "P" and would tie the search
    // to products. Unknown text such as "x" does take that path and is searched as "P".
    if (productKind.trimmed().isEmpty())
        return QStringLiteral(" ");
    const QString k = productKindOf(productKind);
    return k == QLatin1String("F") ? QStringLiteral("P") : k;
}

} // namespace rangeframe
