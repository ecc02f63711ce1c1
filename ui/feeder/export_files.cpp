/*
 * Writes a drawing as a PNG, or pages painted by the caller as a PDF, into the device
 * SaveAtomically opens for the path. Each saver hands it a callback that fills the device and
 * returns an error text, empty on success.
 */
#include "export_files.h"

#include <QImageWriter>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>

#include <cmath>

#include "atomic_save.h"
#include "drawing_painter.h"

namespace vantrel::feeder_window {

namespace {

constexpr qreal PngScale = 2;
constexpr qreal InchesPerMetre = 1 / 0.0254;
constexpr qreal PageUnitsPerInch = 96;

QPageSize LocalPaper()
{
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                        : QPageSize::A4);
}

}  // namespace

void SaveDrawingPng(const QString &path, const feeder::Drawing &drawing)
{
    QImage image = DrawingImage(drawing, PngScale);
    // Qt keeps an image's resolution in dots per metre: 96 x 2 / 0.0254 = 7559.06, rounded to
    // 7559.
    const int dotsPerMetre = int(std::lround(PageUnitsPerInch * PngScale * InchesPerMetre));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.setText(QStringLiteral("Title"), QString::fromStdString(drawing.title));
    image.setText(QStringLiteral("Software"), QStringLiteral("Vantrel"));
    SaveAtomically(path, [&image](QIODevice &file) {
        QImageWriter writer(&file, "png");
        return writer.write(image) ? QString() : writer.errorString();
    });
}

void SavePdf(const QString &path, const QString &title, const std::function<void(QPagedPaintDevice &)> &paint)
{
    SaveAtomically(path, [&title, &paint](QIODevice &file) {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Vantrel"));
        writer.setPageSize(LocalPaper());
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        // Paper and margins are set before this call, since the first page is laid out as soon as
        // a painter begins on the writer.
        paint(writer);
        return QString();
    });
}

}  // namespace vantrel::feeder_window
