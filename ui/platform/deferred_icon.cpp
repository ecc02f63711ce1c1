#include "deferred_icon.h"

#include <QIconEngine>
#include <QPainter>

#include <memory>
#include <optional>
#include <utility>

namespace vantrel {

namespace {

// The made icon is shared by every copy of the engine, so it is made once.
struct DeferredIconSource {
    std::function<QIcon()> make;
    std::optional<QIcon> icon;

    const QIcon &Icon()
    {
        if (!icon)
            icon = make ? make() : QIcon();
        return *icon;
    }
};

class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::shared_ptr<DeferredIconSource> source) : m_source(std::move(source)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The rectangle is already the icon's own size, aligned by the caller.
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // The caller applies the device pixel ratio; asking at 1 keeps it
        // from being applied twice.
        return Icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("vantrel-deferred"); }
    QIconEngine *clone() const override { return new DeferredIconEngine(m_source); }

private:
    const QIcon &Icon() { return m_source->Icon(); }

    std::shared_ptr<DeferredIconSource> m_source;
};

}  // namespace

QIcon DeferredIcon(std::function<QIcon()> make)
{
    auto source = std::make_shared<DeferredIconSource>();
    source->make = std::move(make);
    return QIcon(new DeferredIconEngine(std::move(source)));
}

}  // namespace vantrel
