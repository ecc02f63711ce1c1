#include "profile_view.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

#include "drawing_painter.h"
#include "feeder_number_text.h"
#include "picture_overlay.h"
#include "verdict_text.h"

namespace vantrel::feeder_window {

namespace {

QString Text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// Drawn on the picture's white paper whatever the desktop's colours.
const QColor HoverLine(0x44, 0x44, 0x44);

}  // namespace

ProfileView::ProfileView(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(tr("Voltage profile"));
    setStatusTip(
        tr("Point at the plot, or use the arrow keys, Home and End, to read the voltages along the "
           "feeder"));
    UpdateDescription();
}

ProfileView::~ProfileView() = default;

void ProfileView::SetProfile(std::string name, feeder::FeederInput input, feeder::FeederResult result)
{
    m_profile =
        std::make_unique<const Profile>(Profile{std::move(name), std::move(input), std::move(result)});
    m_stale = false;
    Invalidate();
}

void ProfileView::ClearProfile()
{
    m_profile.reset();
    m_stale = false;
    Invalidate();
}

void ProfileView::SetStale(bool stale)
{
    if (stale == m_stale)
        return;
    m_stale = stale;
    Reread();
    UpdateDescription();
    update();
}

void ProfileView::Invalidate()
{
    m_picture.reset();
    m_image = QImage();
    m_greyImage = QImage();
    Reread();
    UpdateDescription();
    update();
}

const feeder::ProfilePicture *ProfileView::Picture()
{
    EnsureLayout();
    return m_picture ? &*m_picture : nullptr;
}

void ProfileView::EnsureLayout()
{
    if (!m_profile || (m_picture && m_layoutSize == size()))
        return;
    const Profile &profile = *m_profile;
    m_layoutSize = size();
    m_picture = feeder::LayOutProfile(profile.name, profile.input, profile.result,
                                      feeder::PageSize{double(width()), double(height())});
    // A window smaller than the least page, or a legend taller than the
    // window, shrinks the picture to fit, centred.
    const feeder::Drawing &drawing = m_picture->drawing;
    const qreal scale = std::min({1.0, width() / drawing.width, height() / drawing.height});
    m_pageToWidget = QTransform::fromTranslate((width() - drawing.width * scale) / 2,
                                               (height() - drawing.height * scale) / 2)
                         .scale(scale, scale);
    m_image = QImage();
    m_greyImage = QImage();
}

void ProfileView::EnsureImage()
{
    EnsureLayout();
    const qreal pixelRatio = devicePixelRatioF();
    if (!m_picture || size().isEmpty() || (!m_image.isNull() && m_image.devicePixelRatio() == pixelRatio))
        return;
    m_image = QImage((QSizeF(size()) * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(pixelRatio);
    // The page covers every pixel unless it is shrunk to fit or a fraction
    // of a pixel is left at the edge.
    if (m_pageToWidget.m11() < 1 || pixelRatio != std::floor(pixelRatio))
        m_image.fill(palette().color(QPalette::Window));
    QPainter painter(&m_image);
    painter.setTransform(m_pageToWidget);
    PaintDrawing(painter, m_picture->drawing);
    m_greyImage = QImage();
}

std::optional<qreal> ProfileView::ReadoutX() const
{
    if (!m_readout)
        return std::nullopt;
    return m_pageToWidget.map(QPointF(m_readoutPageX, 0)).x();
}

void ProfileView::UpdateReadout(std::optional<QPointF> pointer)
{
    const bool had = m_readout.has_value();
    m_pointer = pointer;
    m_readout.reset();
    if (pointer && m_profile && !m_stale && !size().isEmpty()) {
        EnsureLayout();
        const feeder::PageRect &plot = m_picture->drawing.plot;
        const QPointF page = m_pageToWidget.inverted().map(*pointer);
        if (page.x() >= plot.left && page.x() <= plot.right && page.y() >= plot.top &&
            page.y() <= plot.bottom) {
            const double miles = (page.x() - plot.left) / (plot.right - plot.left) * m_picture->length_mi;
            m_readout = ReadProfile(m_profile->result, std::clamp(miles, 0.0, m_picture->length_mi));
            m_readoutPageX = page.x();
        }
    }
    if (had || m_readout)
        update();
}

void ProfileView::ReadAt(double miles)
{
    m_readout.reset();
    m_keyMiles.reset();
    if (m_profile && !size().isEmpty()) {
        EnsureLayout();
        const feeder::PageRect &plot = m_picture->drawing.plot;
        miles = std::clamp(miles, 0.0, m_picture->length_mi);
        // Kept while the picture is greyed, and read again once it is current.
        m_keyMiles = miles;
        m_readoutPageX = plot.left + miles / m_picture->length_mi * (plot.right - plot.left);
        m_pointer = m_pageToWidget.map(QPointF(m_readoutPageX, (plot.top + plot.bottom) / 2));
        if (!m_stale)
            m_readout = ReadProfile(m_profile->result, miles);
    }
    UpdateDescription();
    update();
}

void ProfileView::Reread()
{
    if (m_keyMiles)
        ReadAt(*m_keyMiles);
    else
        UpdateReadout(m_pointer);
}

void ProfileView::UpdateDescription()
{
    if (!m_profile) {
        setAccessibleDescription(tr("No voltage profile yet. It appears once the feeder can be checked."));
        return;
    }
    const feeder::FeederResult &result = m_profile->result;
    const feeder::FeederInput &input = m_profile->input;
    QString description = m_stale ? tr("Not current: the last profile that could be checked. ") : QString();
    const QString levels =
        result.levels.size() == 1 ? tr("1 load level") : tr("%1 load levels").arg(result.levels.size());
    description +=
        tr("Voltage along the feeder %1 from the regulator to %2 mi at %3; limits %4 V to %5 V.")
            .arg(Text(m_profile->name), Text(feeder::FixedText(result.length_mi, 3)), levels,
                 Text(feeder::InputText(input.lowLimit_V)), Text(feeder::InputText(input.highLimit_V)));
    // Wherever the control rests, as the verdict judges it: the extremes over
    // every resting tap of every pair, then the verdict itself.
    const feeder::LevelResult *lowest = nullptr;
    const feeder::LevelResult *highest = nullptr;
    for (const feeder::LevelResult &level : result.levels) {
        if (!lowest || level.resting.lowest_V < lowest->resting.lowest_V)
            lowest = &level;
        if (!highest || level.resting.highest_V > highest->resting.highest_V)
            highest = &level;
    }
    if (lowest && highest)
        description +=
            u' ' + tr("Wherever the control rests: lowest %1 V at %2, %3 mi; highest %4 V at %5, %6 mi.")
                       .arg(Text(feeder::FixedText(lowest->resting.lowest_V, 2)),
                            Text(feeder::PairName(result, *lowest)),
                            Text(feeder::FixedText(lowest->resting.lowestAt_mi, 3)),
                            Text(feeder::FixedText(highest->resting.highest_V, 2)),
                            Text(feeder::PairName(result, *highest)),
                            Text(feeder::FixedText(highest->resting.highestAt_mi, 3)));
    const std::vector<std::string> verdict = feeder::VerdictLines(input, result);
    if (!verdict.empty())
        description += u' ' + Text(verdict.back());
    // The keyboard's readout first, as it moves.
    if (m_keyMiles && m_readout) {
        const std::vector<std::string> lines = ReadoutLines(result, *m_readout);
        QStringList parts;
        for (const std::string &line : lines) parts << Text(line);
        description = tr("Reading %1.").arg(parts.join(QStringLiteral("; "))) + u' ' + description;
    }
    setAccessibleDescription(description);
}

QSize ProfileView::sizeHint() const
{
    return {980, 600};
}

QSize ProfileView::minimumSizeHint() const
{
    return {280, 180};
}

void ProfileView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_profile) {
        PaintEmpty(painter);
        PaintFocus(painter);
        return;
    }
    EnsureImage();
    if (m_image.isNull())
        return;
    if (m_stale) {
        if (m_greyImage.isNull())
            m_greyImage = Greyed(m_image);
        painter.drawImage(QPointF(0, 0), m_greyImage);
        const QString note = tr("Not current: the last profile that could be checked");
        // Over the top of the plot, where the room left above the highest
        // voltage is, rather than over the heading.
        const feeder::PageRect &plot = m_picture->drawing.plot;
        const QRectF plotOnWidget = m_pageToWidget.mapRect(
            QRectF(plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top));
        QRect placed = NoteBox(font(), note);
        placed.moveTopLeft(
            QPoint(int(plotOnWidget.center().x()) - placed.width() / 2, int(plotOnWidget.top()) + 6));
        painter.setRenderHint(QPainter::Antialiasing);
        PaintNoteBox(painter, placed, note);
        PaintFocus(painter);
        return;
    }
    painter.drawImage(QPointF(0, 0), m_image);
    if (m_readout)
        PaintReadout(painter);
    PaintFocus(painter);
}

void ProfileView::PaintFocus(QPainter &painter)
{
    if (!hasFocus())
        return;
    PaintFocusFrame(painter, *this);
}

void ProfileView::PaintEmpty(QPainter &painter)
{
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QFont heading = font();
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    const QFontMetrics headingMetrics(heading);
    const QFontMetrics metrics(font());
    const int top = height() / 2 - headingMetrics.height();
    painter.setFont(heading);
    painter.drawText(QRect(0, top, width(), headingMetrics.height()), Qt::AlignCenter,
                     tr("No voltage profile yet"));
    painter.setFont(font());
    painter.drawText(QRect(0, top + headingMetrics.height() + 4, width(), metrics.height()), Qt::AlignCenter,
                     tr("It appears once the feeder can be checked."));
}

void ProfileView::PaintReadout(QPainter &painter)
{
    const feeder::ProfilePicture &picture = *m_picture;
    const feeder::PageRect &plot = picture.drawing.plot;
    const feeder::FeederResult &result = m_profile->result;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // The line and a dot where each level's profile crosses it, on the page.
    const QRectF plotOnWidget =
        m_pageToWidget.mapRect(QRectF(plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top));
    const qreal x = m_pageToWidget.map(QPointF(m_readoutPageX, 0)).x();
    // On the middle of the pixel under the pointer, one pixel wide and sharp.
    const qreal lineX = std::floor(x) + 0.5;
    painter.setPen(QPen(HoverLine, 1));
    painter.drawLine(QPointF(lineX, plotOnWidget.top()), QPointF(lineX, plotOnWidget.bottom()));
    painter.setClipRect(plotOnWidget);
    const double span = picture.voltsHigh - picture.voltsLow;
    for (std::size_t i = 0; i < m_readout->volts_V.size(); ++i) {
        if (!m_readout->volts_V[i])
            continue;
        const double pageY =
            plot.bottom - (*m_readout->volts_V[i] - picture.voltsLow) / span * (plot.bottom - plot.top);
        const QPointF at(lineX, m_pageToWidget.map(QPointF(m_readoutPageX, pageY)).y());
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(DrawingPen(feeder::LevelPen(i)).color());
        painter.drawEllipse(at, 4, 4);
    }
    painter.setClipping(false);

    // The readout beside the pointer, on whichever side has room.
    ReadoutBox readout;
    for (const std::string &line : ReadoutLines(result, *m_readout)) readout.lines << Text(line);
    readout.swatchWidth = 26;
    readout.swatchPen = [](qsizetype k) { return DrawingPen(feeder::LevelPen(std::size_t(k - 1))); };
    const QPointF pointer = m_pointer.value_or(QPointF(x, plotOnWidget.center().y()));
    PaintReadoutBox(painter, font(), readout, QPointF(x, pointer.y()), 14, width(), height());
    painter.restore();
}

void ProfileView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Laid out again when next needed, not at every step of a drag.
    Reread();
}

void ProfileView::mouseMoveEvent(QMouseEvent *event)
{
    // The pointer takes the readout over from the keyboard.
    if (m_keyMiles) {
        m_keyMiles.reset();
        UpdateDescription();
    }
    UpdateReadout(event->position());
    QWidget::mouseMoveEvent(event);
}

void ProfileView::leaveEvent(QEvent *event)
{
    if (!m_keyMiles)
        UpdateReadout(std::nullopt);
    QWidget::leaveEvent(event);
}

void ProfileView::keyPressEvent(QKeyEvent *event)
{
    if (!m_profile || m_stale || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    EnsureLayout();
    const double length = m_picture->length_mi;
    // From the regulator when the keyboard has not read yet.
    const double at = m_keyMiles.value_or(0);
    switch (event->key()) {
        case Qt::Key_Right:
            ReadAt(m_keyMiles ? at + length / 100 : 0);
            break;
        case Qt::Key_Left:
            ReadAt(m_keyMiles ? at - length / 100 : 0);
            break;
        case Qt::Key_PageDown:
            ReadAt(m_keyMiles ? at + length / 10 : 0);
            break;
        case Qt::Key_PageUp:
            ReadAt(m_keyMiles ? at - length / 10 : 0);
            break;
        case Qt::Key_Home:
            ReadAt(0);
            break;
        case Qt::Key_End:
            ReadAt(length);
            break;
        case Qt::Key_Escape:
            if (!m_keyMiles) {
                QWidget::keyPressEvent(event);
                return;
            }
            m_keyMiles.reset();
            UpdateReadout(std::nullopt);
            UpdateDescription();
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void ProfileView::focusInEvent(QFocusEvent *event)
{
    update();  // the focus frame
    QWidget::focusInEvent(event);
}

void ProfileView::focusOutEvent(QFocusEvent *event)
{
    if (m_keyMiles) {
        m_keyMiles.reset();
        UpdateReadout(std::nullopt);
        UpdateDescription();
    }
    update();
    QWidget::focusOutEvent(event);
}

void ProfileView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        m_image = QImage();
        m_greyImage = QImage();
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace vantrel::feeder_window
