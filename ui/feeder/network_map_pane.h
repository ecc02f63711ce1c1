#pragma once

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace vantrel::feeder_window {

struct NetworkCheck;
class NetworkMapView;

// The map's tab: which load level colours the lines ("Load level", the
// heaviest when a network is first shown), a Fit button, and the map
// itself. While the engineer picks a bank's load centre on it, a line
// above the map says so:
//   Show(check, "ieee13.dss")  -> the map of the check, its level kept when
//                                 the check is of the same levels
//   StartPicking()             -> "Click the load centre's bus on the map
//                                 (Escape cancels)", the map focused
class NetworkMapPane : public QWidget {
    Q_OBJECT

public:
    explicit NetworkMapPane(QWidget *parent = nullptr);

    NetworkMapView *Map() const { return m_map; }
    QComboBox *LevelBox() const { return m_level; }

    void Show(const std::shared_ptr<const NetworkCheck> &check, const std::string &name);
    void Clear();
    void SetStale(bool stale);
    void StartPicking();

private:
    void EndPicking();

    QComboBox *m_level;
    QPushButton *m_fit;
    QLabel *m_picking;
    NetworkMapView *m_map;
};

}  // namespace vantrel::feeder_window
