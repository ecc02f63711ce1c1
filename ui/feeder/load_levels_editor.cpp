#include "load_levels_editor.h"

#include <QAbstractListModel>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "current_item_keeper.h"
#include "draft_fields.h"
#include "fault_look.h"
#include "feeder_document.h"
#include "place_labels.h"
#include "tab_out_delegate.h"

namespace vantrel::feeder_window {

// The levels as the document shows them, each edited as its own field.
class LoadLevelsModel : public QAbstractListModel {
public:
    explicit LoadLevelsModel(FeederDocument &document, QObject *parent)
        : QAbstractListModel(parent), m_document(document)
    {
        // A level typed in keeps its editor's row: only a list of another
        // length is laid out anew, so that an editor is not pulled from under
        // the view while it hands its text over.
        const auto refresh = [this] {
            std::vector<feeder::DraftField> levels = m_document.ShownLoadLevels();
            if (levels.size() == m_levels.size()) {
                m_levels = std::move(levels);
                if (!m_levels.empty())
                    Q_EMIT dataChanged(index(0), index(rowCount() - 1));
            } else if (levels.size() == m_levels.size() + 1) {
                beginInsertRows(QModelIndex(), rowCount(), rowCount());
                m_levels = std::move(levels);
                endInsertRows();
            } else {
                beginResetModel();
                m_levels = std::move(levels);
                endResetModel();
            }
        };
        connect(&document, &FeederDocument::LoadLevelsChanged, this, refresh);
        connect(&document, &FeederDocument::DraftReset, this, [this] {
            beginResetModel();
            m_levels = m_document.ShownLoadLevels();
            endResetModel();
        });
        connect(&document, &FeederDocument::CheckChanged, this, [this] {
            if (!m_levels.empty())
                Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        });
        m_levels = m_document.ShownLoadLevels();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_levels.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return QVariant();
        const bool own = m_document.HasOwnLoadLevels();
        const DraftCheck &check = m_document.Check();
        const bool fault = !check.current && check.place == feeder::LoadLevelPlace(std::size_t(index.row()));
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
            case Qt::AccessibleTextRole:
                return QString::fromStdString(m_levels[std::size_t(index.row())].text);
            case Qt::FontRole:
                if (!own) {
                    QFont font;
                    font.setItalic(true);
                    return font;
                }
                return QVariant();
            case Qt::BackgroundRole:
                return fault ? QVariant(FaultTint(QGuiApplication::palette())) : QVariant();
            case Qt::ToolTipRole:
            case Qt::AccessibleDescriptionRole:
                if (fault)
                    return QString::fromStdString(check.text);
                if (!own)
                    return LoadLevelsEditor::tr(
                        "The engine's default level; change it to give the feeder levels of its own");
                return QVariant();
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignRight);
            default:
                return QVariant();
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                               : Qt::NoItemFlags;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        m_document.EditField(feeder::LoadLevelPlace(std::size_t(index.row())), value.toString());
        return true;
    }

private:
    FeederDocument &m_document;
    std::vector<feeder::DraftField> m_levels;
};

LoadLevelsEditor::LoadLevelsEditor(FeederDocument &document, QWidget *parent)
    : QWidget(parent),
      m_document(document),
      m_model(new LoadLevelsModel(document, this)),
      m_list(new QListView),
      m_add(new QPushButton(tr("Add Level"))),
      m_remove(new QPushButton(tr("Remove Level")))
{
    m_list->setModel(m_model);
    m_list->setItemDelegate(new TabOutDelegate(m_list));
    m_current = new CurrentItemKeeper(m_list);
    m_list->setAccessibleName(LoadLevelsLabel());
    m_list->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setStatusTip(tr("The load levels: each multiplies every section's load"));
    const int rowHeight = m_list->fontMetrics().height() + 4;
    m_list->setFixedHeight(rowHeight * 4 + 2 * m_list->frameWidth());
    m_add->setAccessibleName(m_add->text());
    m_remove->setAccessibleName(m_remove->text());
    m_add->setStatusTip(tr("Add a load level at the end of the list"));
    m_remove->setStatusTip(tr("Remove the chosen load level"));

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, [this] {
        m_document.AddLoadLevel();
        const QModelIndex last = m_model->index(m_model->rowCount() - 1);
        m_list->setCurrentIndex(last);
        m_list->setFocus(Qt::OtherFocusReason);
        m_list->edit(last);
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        const QModelIndex current = m_current->Current();
        if (!current.isValid())
            return;
        const int row = current.row();
        m_document.RemoveLoadLevel(std::size_t(row));
        if (m_model->rowCount() > 0)
            m_list->setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1)));
    });
}

}  // namespace vantrel::feeder_window
