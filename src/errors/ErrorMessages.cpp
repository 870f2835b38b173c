/*
 * Turns a raised error message into the text shown to the user, by looking for known English
 * fragments in it and taking the Thai text of the first one found. To cover another message, add a
 * table row; its place matters only where one message can contain two fragments.
 */
#include "ErrorMessages.h"

namespace errors {

namespace {

// The fragment is compared as Latin-1 and so should stay plain ASCII, while the text is decoded as
// UTF-8.
struct KnownMessage
{
    const char *fragment;
    const char *text; // UTF-8
};

// Tested in this order; the first fragment found wins.
const KnownMessage kKnownMessages[] = {
    {"is not a valid date", "ป้อนวันที่ไม่ถูกต้อง"},
    {"Cannot insert the value NULL into column 'Transportation'", "ไม่ได้ป้อนข้อมูลการขนส่ง"},
    {"Cannot insert the value NULL into column 'Price'", "กำหนดราคาไม่ครบถ้วน"},
    {"Cannot insert the value NULL into column 'Warehouse'", "ไม่ได้ป้อนข้อมูลคลัง"},
    {"Cannot insert the value NULL into column 'Customer'", "ไม่ได้ป้อนข้อมูลลูกค้า"},
    {"Cannot insert the value NULL into column 'Vendor'", "ไม่ได้ป้อนข้อมูลเจ้าหนี้"},
    {"Cannot insert the value NULL into column 'Fraction'", "ไม่ได้ป้อนข้อมูลหน่วย หรือ ข้อมูลหน่วยผิดพลาด"},
    {"Cannot insert the value NULL into column 'Salesman'", "ไม่ได้ป้อนข้อมูลพนักงานขาย"},
    {"Possible network error", "ระบบเครือข่าย หรือ คอมพิวเตอร์แม่ข่ายมีปัญหา ติดต่อเครื่องแม่ข่ายไม่ได้"},
    {"DELETE statement conflicted with COLUMN REFERENCE",
     "ข้อมูลที่ลบถูกอ้างโดยข้อมูลอื่น ไม่สามารถลบข้อมูลนี้ได้"},
    {"Printer selected is not valid", "ยังไม่ได้กำหนดเครื่องพิมพ์ หรือ เครื่องพิมพ์มีปัญหา"},
    {"Insufficient memory", "Memory หน่วยความจำของเครื่องไม่เพียงพอ"},
    {"SQL Server connection timed out", "เครื่องแม่ข่ายตัดการติดต่อ เพราะเครื่องนี้อาจเรียกข้อมูลปริมาณมากเกินไป"},
    {"Cannot insert duplicate", "ข้อมูลที่เพิ่มซ้ำกับข้อมูลที่มีอยู่แล้ว"},
};

} // namespace

QString errorDisplayText(const QString &message)
{
    // The default when nothing matches. An empty message contains no fragment, so its result is
    // the carriage return alone.
    QString text = message.toUpper();
    for (const KnownMessage &known : kKnownMessages) {
        // The search uses the message as raised, not the upper-case copy.
        if (message.contains(QLatin1String(known.fragment), Qt::CaseInsensitive)) {
            text = QString::fromUtf8(known.text);
            break;
        }
    }
    return text + QLatin1Char('\r');
}

} // namespace errors
