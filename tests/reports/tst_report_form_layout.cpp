#include "fixtures/QtWarnings.h"
#include "forms/reportbase/DemoRun.h"

#include "app/FormRegistry.h"
#include "forms/base/FR_STDREPORT_ParamNew.h"
#include "platform/ui/Language.h"
#include "reportrules/ReportCatalog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionGroupBox>
#include <QtTest>

using fixtures::DemoRun;

namespace {

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// The box's frame and title as its style draws them, in the box's coordinates.
struct BoxParts
{
    QRect frame;
    QRect title; // empty without a title
};

BoxParts partsOf(const QGroupBox &box)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(&box);
    opt.text = box.title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = box.alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (!box.title().isEmpty())
        opt.subControls |= QStyle::SC_GroupBoxLabel;
    const QStyle *style = box.style();
    BoxParts parts;
    parts.frame = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, &box);
    if (!box.title().trimmed().isEmpty())
        parts.title
            = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &box);
    return parts;
}

// What in `container` is cut or overlaps: each visible child inside `inner`, clear of `title`,
// not overlapping a sibling, at least as high as it needs and a label as wide as its text.
QStringList faultsIn(const QWidget &container, const QRect &inner, const QRect &title)
{
    QStringList faults;
    QList<QWidget *> children;
    for (QObject *o : container.children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && w->isVisible() && !w->isWindow())
            children << w;
    }
    for (qsizetype i = 0; i < children.size(); ++i) {
        const QWidget *w = children.at(i);
        const QRect g = w->geometry();
        const QString where = nameOf(&container) + QLatin1Char('/') + nameOf(w);
        if (!inner.contains(g))
            faults << where + QStringLiteral(" crosses the border");
        if (title.isValid() && g.intersects(title))
            faults << where + QStringLiteral(" covers the title");
        if (g.height() < w->minimumSizeHint().height())
            faults << where
                    + QStringLiteral(" is cut (%1 of %2 high)")
                          .arg(g.height())
                          .arg(w->minimumSizeHint().height());
        if (auto *label = qobject_cast<const QLabel *>(w);
            label && g.width() < label->fontMetrics().horizontalAdvance(label->text()))
            faults << where + QStringLiteral(" cuts its text");
        for (qsizetype j = i + 1; j < children.size(); ++j) {
            if (g.intersects(children.at(j)->geometry()))
                faults << where + QStringLiteral(" overlaps ") + nameOf(children.at(j));
        }
    }
    return faults;
}

} // namespace

// Every report form of the catalogue at the forms' font size and at the size the same points
// take at 120 dpi: no control crosses its box's border or covers its title, none is cut, none
// overlaps another, and the titles lie inside the window's margin.
class TestReportFormLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::ui::installThaiFonts(10); }
    void init() { fixtures::failOnQtWarnings(); }
    void cleanup() { platform::ui::installThaiFonts(10); }

    void nothingCutOrOverlapping_data()
    {
        QTest::addColumn<int>("selector");
        QTest::addColumn<qreal>("points");
        for (const shipping::FormReport &row : shipping::formReports()) {
            for (const auto &[dpi, points] : {std::pair {96, 10.0}, std::pair {120, 12.5}}) {
                QTest::addRow("%d at %d dpi", row.selector, dpi) << row.selector << points;
            }
        }
    }
    void nothingCutOrOverlapping()
    {
        QFETCH(int, selector);
        QFETCH(qreal, points);
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        QApplication::setFont(font);
        DemoRun run(selector, 34, selector);
        std::unique_ptr<QWidget> form(app::findForm(selector)->create(*run.dm, *run.config));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        QStringList faults;
        const QList<QGroupBox *> boxes = form->findChildren<QGroupBox *>();
        QVERIFY(!boxes.isEmpty());
        for (const QGroupBox *box : boxes) {
            if (!box->isVisible())
                continue;
            const BoxParts parts = partsOf(*box);
            faults << faultsIn(*box, parts.frame.adjusted(1, 1, -1, -1), parts.title);
            // The title and the box inside the window's margin.
            const QRect inForm(box->mapTo(form.get(), QPoint(0, 0)), box->size());
            const QRect titleInForm = parts.title.translated(inForm.topLeft());
            if (parts.title.isValid() && titleInForm.left() < 8)
                faults << nameOf(box) + QStringLiteral(" has its title at the window's edge");
            if (parts.title.isValid() && !form->rect().adjusted(4, 0, -4, 0).contains(inForm))
                faults << nameOf(box) + QStringLiteral(" reaches the window's edge");
        }
        // The panels of the inspection's lists have no box; the parameters among themselves.
        for (const QString &panel : {QStringLiteral("FaSumup"), QStringLiteral("FaChkColor")}) {
            if (const auto *p = form->findChild<QFrame *>(panel))
                faults << faultsIn(*p, p->rect(), QRect());
        }
        auto *base = dynamic_cast<TFrStdReport_ParamNew *>(form.get());
        QVERIFY(base);
        QList<QWidget *> parameters;
        for (QObject *o : base->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && w->isVisible() && !w->isWindow())
                parameters << w;
        }
        for (qsizetype i = 0; i < parameters.size(); ++i) {
            if (!form->rect().contains(parameters.at(i)->geometry()))
                faults << nameOf(parameters.at(i)) + QStringLiteral(" lies outside the window");
            for (qsizetype j = i + 1; j < parameters.size(); ++j) {
                if (parameters.at(i)->geometry().intersects(parameters.at(j)->geometry()))
                    faults << nameOf(parameters.at(i)) + QStringLiteral(" overlaps ")
                            + nameOf(parameters.at(j));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(TestReportFormLayout)
#include "tst_report_form_layout.moc"
