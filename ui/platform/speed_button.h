#pragma once

#include <QIcon>
#include <QToolButton>

namespace vantrel {

// A picture made of two square images side by side: the left one for the
// enabled button (pressed too), the right one, a grey outline, for the
// disabled button. The colour of the bottom-left pixel is the background and
// is drawn transparent. The picture is XPM data compiled into the program.
//   a 40 x 20 picture -> normal and disabled 20 x 20 pixmaps
QIcon TwoImagePicture(const char *const xpm[]);

// A speed button: a raised push button with a picture and a hint that never
// takes the keyboard focus, so using it moves no focus and runs no exit
// check.
class SpeedButton : public QToolButton {
    Q_OBJECT

public:
    SpeedButton(const char *const picture[], QWidget *parent = nullptr);
};

}  // namespace vantrel
