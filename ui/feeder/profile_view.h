#pragma once

#include <QImage>
#include <QPointF>
#include <QTransform>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "feeder_input.h"
#include "feeder_result.h"
#include "profile_layout.h"
#include "profile_readout.h"

namespace vantrel::feeder_window {

// The feeder's voltage profile as vantrel-feeder --svg draws it, laid out
// for the widget's own size (the plot grows with it; below 560 x 360 the
// picture is shrunk to fit). The editor hands it every new result:
//   SetProfile("two-section-wye.json", input, result)  -> the picture, current
//   SetStale(true)   -> the same picture greyed, no hover: the feeder as it
//                       stands cannot be checked, and these are the last
//                       good results
//   SetStale(false)  -> in colour again
//   ClearProfile()   -> "No voltage profile yet" until the next SetProfile
// Over the plot the pointer shows a vertical line and a readout of the
// distance and each level's voltage there (ReadProfile); off the plot,
// nothing. The keyboard reads it too: with the view focused, Left and Right
// move the readout a hundredth of the feeder, Page Up and Page Down a tenth,
// Home and End to the regulator and the far end, Escape puts it away; the
// readout then leads the accessible description, so that a screen reader
// says it. The picture is laid out and painted once for each size and
// result; hovering only puts the cached picture back.
class ProfileView : public QWidget {
    Q_OBJECT

public:
    explicit ProfileView(QWidget *parent = nullptr);
    ~ProfileView() override;

    // `name` heads the picture: the feeder file's name, as vantrel-feeder
    // names it. The result must hold the profiles (CheckOptions::profiles).
    void SetProfile(std::string name, feeder::FeederInput input, feeder::FeederResult result);
    void ClearProfile();
    void SetStale(bool stale);

    bool HasProfile() const { return m_profile != nullptr; }
    bool IsStale() const { return m_stale; }

    // What the hover shows now: nothing with the pointer off the plot, on a
    // greyed or empty view.
    const std::optional<ProfileReadout> &Readout() const { return m_readout; }
    // Where the readout's line is, in widget coordinates.
    std::optional<qreal> ReadoutX() const;

    // The picture as laid out for the present size (laid out now if the
    // size or the result changed); nothing on an empty view.
    const feeder::ProfilePicture *Picture();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Profile {
        std::string name;
        feeder::FeederInput input;
        feeder::FeederResult result;
    };

    void Invalidate();
    void EnsureLayout();
    void EnsureImage();
    void UpdateReadout(std::optional<QPointF> pointer);
    // The readout at `miles` from the regulator, as the keyboard moves it.
    void ReadAt(double miles);
    // The readout again after a new result, size or staleness.
    void Reread();
    void UpdateDescription();
    void PaintEmpty(QPainter &painter);
    void PaintReadout(QPainter &painter);
    void PaintFocus(QPainter &painter);

    std::unique_ptr<const Profile> m_profile;
    bool m_stale = false;
    // The picture for m_layoutSize, its painted image and the greyed one.
    std::optional<feeder::ProfilePicture> m_picture;
    QSize m_layoutSize;
    QTransform m_pageToWidget;
    QImage m_image;
    QImage m_greyImage;
    std::optional<QPointF> m_pointer;  // widget coordinates
    std::optional<ProfileReadout> m_readout;
    qreal m_readoutPageX = 0;
    std::optional<double> m_keyMiles;  // where the keyboard put the readout, while it leads
};

}  // namespace vantrel::feeder_window
