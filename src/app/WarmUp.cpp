#include "WarmUp.h"

#include <QString>
#include <QTextBoundaryFinder>

namespace app {

WarmUp::WarmUp()
    : m_thai([] {
        // Word boundaries of a Thai text make Qt load libthai and its dictionary once.
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, QStringLiteral("ภาษาไทย"));
        words.toNextBoundary();
    })
{
}

WarmUp::~WarmUp()
{
    m_thai.join();
}

} // namespace app
