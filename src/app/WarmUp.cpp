#include "WarmUp.h"

#include <QString>
#include <QTextBoundaryFinder>

#if RPQLX_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace app {

WarmUp::WarmUp()
{
#if RPQLX_HAVE_FONTCONFIG
    m_fonts = std::thread([] { FcInit(); });
#endif
    m_thai = std::thread([] {
        // Word boundaries of a Thai text make Qt load libthai and its dictionary once.
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, QStringLiteral("ภาษาไทย"));
        words.toNextBoundary();
    });
}

WarmUp::~WarmUp()
{
    waitForFonts();
    if (m_thai.joinable())
        m_thai.join();
}

void WarmUp::waitForFonts()
{
    if (m_fonts.joinable())
        m_fonts.join();
}

} // namespace app
