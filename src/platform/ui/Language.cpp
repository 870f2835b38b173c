#include "Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextBoundaryFinder>

namespace platform::ui {

namespace {

bool s_thai = true;

} // namespace

void setThaiLanguage(bool thai)
{
    s_thai = thai;
}

bool thaiLanguage()
{
    return s_thai;
}

QString pick(const QString &thai, const QString &english)
{
    return s_thai ? thai : english;
}

QString thaiFontFamily()
{
    static const QStringList preferred = {
        QStringLiteral("Loma"),           QStringLiteral("Tahoma"), QStringLiteral("Garuda"),
        QStringLiteral("Noto Sans Thai"), QStringLiteral("Waree"),  QStringLiteral("Leelawadee UI"),
    };
    const QStringList thaiFamilies = QFontDatabase::families(QFontDatabase::Thai);
    for (const QString &family : preferred) {
        if (thaiFamilies.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return thaiFamilies.value(0);
}

int addFontFolder(const QString &folder)
{
    const QDir dir(folder);
    int added = 0;
    for (const QString &file : dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                                             QDir::Files, QDir::Name)) {
        if (QFontDatabase::addApplicationFont(dir.filePath(file)) >= 0)
            ++added;
    }
    return added;
}

QString shippedFontFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts"));
}

QString installThaiFonts(int pointSize)
{
    addFontFolder(shippedFontFolder());
    const QString family = thaiFontFamily();
    if (family.isEmpty())
        return QGuiApplication::font().family();
    // The forms are laid out in the Windows families (MS Sans Serif, MS Shell Dlg, Tahoma);
    // map those onto the installed one that has Thai glyphs.
    for (const char *asked : {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma"}) {
        const QString name = QString::fromLatin1(asked);
        if (name.compare(family, Qt::CaseInsensitive) != 0)
            QFont::insertSubstitution(name, family);
    }
    QFont font(family, pointSize);
    QGuiApplication::setFont(font);
    return family;
}

QFont formFont(int pointSize)
{
    // Asked by the family it stands for once installThaiFonts() has substituted one: a font of an
    // uninstalled family costs a failed match and a sorted list of every installed font as
    // fall-backs (milliseconds for each form's first font) before the substitute is taken.
    return QFont(QFont::substitute(QStringLiteral("MS Sans Serif")), pointSize);
}

void loadThaiWordBreaks()
{
    // Word boundaries of a Thai text make Qt load libthai and its dictionary.
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, QStringLiteral("ภาษาไทย"));
    words.toNextBoundary();
}

} // namespace platform::ui
