#pragma once

#include <QWidget>

class QListView;
class QPushButton;

namespace vantrel::feeder_window {

class CurrentItemKeeper;
class FeederDocument;
class LoadLevelsModel;

// The feeder's load levels as an editable list, one level an item, with
// buttons to add a level at the end and remove the chosen one. While the
// feeder has no list of its own the engine's defaults (0.25, 0.5, 1) are
// shown in italics; changing, adding or removing one gives the feeder its
// own list, as one undo step.
class LoadLevelsEditor : public QWidget {
    Q_OBJECT

public:
    explicit LoadLevelsEditor(FeederDocument &document, QWidget *parent = nullptr);

    QListView *List() const { return m_list; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *RemoveButton() const { return m_remove; }

private:
    FeederDocument &m_document;
    LoadLevelsModel *m_model;
    QListView *m_list;
    CurrentItemKeeper *m_current;  // the level chosen, also while the focus is elsewhere
    QPushButton *m_add;
    QPushButton *m_remove;
};

}  // namespace vantrel::feeder_window
