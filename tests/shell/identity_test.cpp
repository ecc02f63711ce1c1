/*
 * Checks the built-in program icon pixel by pixel, compares it with the separate desktop icon
 * file, and checks that ApplyProgramIdentity sets the application's version, desktop file name and
 * window icon. Both picture tests convert to ARGB32 first, so that pixels can be compared as plain
 * numbers whatever format the image was stored in.
 */
#include <QApplication>
#include <QImage>
#include <QSet>
#include <QTest>

#include "program_identity.h"

// The program icon and what the program says about itself.
class IdentityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void iconIsA16ColourCalculatorWithMargins();
    void desktopIconIsTheSamePicture();
    void identityIsApplied();
};

void IdentityTest::iconIsA16ColourCalculatorWithMargins()
{
    const QImage icon = vantrel::ProgramIconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(32, 32));

    // Only colours of the standard 16-colour palette, and transparency.
    QSet<QRgb> palette;
    // Three levels for each of three channels give 27 colours. The light grey added after the
    // loops uses 192, which is not one of those levels.
    for (int r : {0, 128, 255})
        for (int g : {0, 128, 255})
            for (int b : {0, 128, 255}) palette << qRgb(r, g, b);
    palette << qRgb(192, 192, 192);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            // The drawing fills columns 4 to 26 and rows 0 to 30. A pixel must be fully
            // transparent exactly when it lies outside that area.
            const bool margin = x < 4 || x > 26 || y == 31;
            QCOMPARE(qAlpha(pixel) == 0, margin);
            // The alpha bits are set because qRgb makes opaque colours, and the set compares all
            // 32 bits.
            if (!margin)
                QVERIFY(palette.contains(pixel | 0xff000000u));
        }
    }
    QCOMPARE(QColor(icon.pixel(15, 20)), QColor(0, 128, 128));  // the teal body
    QCOMPARE(QColor(icon.pixel(26, 15)), QColor(0, 0, 128));    // the navy right edge
    QCOMPARE(QColor(icon.pixel(15, 30)), QColor(0, 0, 128));    // the navy bottom edge
}

void IdentityTest::desktopIconIsTheSamePicture()
{
    const QImage embedded = vantrel::ProgramIconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QImage desktop(QStringLiteral(VANTREL_DESKTOP_ICON));
    QVERIFY(!desktop.isNull());
    desktop = desktop.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(desktop.size(), embedded.size());
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb a = embedded.pixel(x, y);
            const QRgb b = desktop.pixel(x, y);
            QVERIFY(qAlpha(a) == qAlpha(b));
            // The colour under a fully transparent pixel cannot be seen and may differ between the
            // two files, so it is compared only where something shows.
            if (qAlpha(a) != 0)
                QCOMPARE(a, b);
        }
    }
}

void IdentityTest::identityIsApplied()
{
    vantrel::ApplyProgramIdentity();
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
    QCOMPARE(QString::fromLatin1(vantrel::ProgramDescription), QStringLiteral("Vantrel"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.vantrel.Vantrel"));
    QCOMPARE(QApplication::windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    QWidget window;
    // A window without an icon of its own gives the application's icon, and equal cache keys show
    // that it is the same icon and not a similar one.
    QCOMPARE(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

QTEST_MAIN(IdentityTest)
#include "identity_test.moc"
