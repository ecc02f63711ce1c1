#pragma once

#include <QIcon>

#include <functional>

namespace vantrel {

// An icon that is made the first time it is drawn, measured or asked whether
// it is null, and from then on is exactly the icon `make` returned. For icons
// that must exist from the start but are seldom shown, when making them
// costs (reading image files).
//   QIcon icon = DeferredIcon([] { return QIcon(QStringLiteral(":/big.png")); });  // nothing read yet
//   icon.pixmap(16, 16);                                                          // read now, once
QIcon DeferredIcon(std::function<QIcon()> make);

}  // namespace vantrel
