#pragma once

class QFormLayout;
class QString;
class QWidget;

namespace vantrel::feeder_window {

// A row of `form`: `label` (with its access key) as the caption of `field`,
// its buddy, and the label without "&" as the field's accessible name:
//   "Load &levels" -> caption "Load levels" (Alt+L), accessible name "Load levels"
void AddLabelledRow(QWidget *parent, QFormLayout *form, const QString &label, QWidget *field);

}  // namespace vantrel::feeder_window
