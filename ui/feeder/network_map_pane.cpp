/*
 * Puts the level box, the Fit button and the picking hint around a NetworkMapView and keeps them
 * in step with it. Show fills the box from a check and passes the map its network and level; after
 * that the box's choice goes straight to the map. StartPicking puts the hint up, and the map's own
 * signals or Clear take it down.
 */
#include "network_map_pane.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "feeder_number_text.h"
#include "network_basis.h"
#include "network_map_view.h"
#include "network_pictures.h"

namespace vantrel::feeder_window {

NetworkMapPane::NetworkMapPane(QWidget *parent)
    : QWidget(parent),
      m_level(new QComboBox(this)),
      m_fit(new QPushButton(tr("Fit"), this)),
      m_picking(new QLabel(this)),
      m_map(new NetworkMapView(this))
{
    auto *caption = new QLabel(tr("Load le&vel"), this);
    caption->setBuddy(m_level);
    m_level->setAccessibleName(tr("Load level"));
    // "0.25 (the heaviest)" whole: the map beside it takes what it leaves.
    m_level->setMinimumContentsLength(20);
    m_level->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_level->setEnabled(false);
    m_fit->setAccessibleName(tr("Fit"));
    m_fit->setToolTip(tr("The whole network in view (0 or F on the map)"));
    m_picking->setTextFormat(Qt::PlainText);
    m_picking->setWordWrap(true);
    m_picking->hide();

    auto *row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(m_level);
    row->addStretch();
    row->addWidget(m_fit);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(m_picking);
    layout->addWidget(m_map, 1);

    // activated comes from the user's choice and not from setCurrentIndex, so Show sets the map's
    // level itself.
    connect(m_level, &QComboBox::activated, this, [this](int index) { m_map->SetLevel(index); });
    connect(m_fit, &QPushButton::clicked, m_map, &NetworkMapView::Fit);
    connect(m_map, &NetworkMapView::BusPicked, this, &NetworkMapPane::EndPicking);
    connect(m_map, &NetworkMapView::PickingCancelled, this, &NetworkMapPane::EndPicking);
    setTabOrder(m_level, m_fit);
    setTabOrder(m_fit, m_map);
}

void NetworkMapPane::Show(const std::shared_ptr<const NetworkCheck> &check, const std::string &name)
{
    const feeder::NetworkResult &result = check->result;
    QStringList levels;
    const std::size_t heaviest = feeder::HeaviestLevel(result);
    for (std::size_t level = 0; level < result.levels.size(); ++level) {
        const QString multiplier = QString::fromStdString(feeder::InputText(result.levels[level].level));
        levels << (level == heaviest ? tr("%1 (the heaviest)").arg(multiplier) : multiplier);
    }
    QStringList shown;
    for (int i = 0; i < m_level->count(); ++i) shown << m_level->itemText(i);
    // The texts carry the mark of the heaviest level, so the same multipliers with another one
    // heaviest also count as other levels.
    if (shown != levels) {
        // Other levels: the map starts again at the heaviest.
        m_level->clear();
        m_level->addItems(levels);
        m_level->setCurrentIndex(int(heaviest));
    }
    m_level->setEnabled(!levels.isEmpty());
    const std::size_t source = check->network.sources.empty() ? 0 : check->network.sources.front().bus;
    // An aliasing pointer: it points at the result inside the check and keeps the whole check
    // alive for as long as the map holds it.
    m_map->SetNetwork(name, std::shared_ptr<const feeder::NetworkResult>(check, &check->result), source);
    // After SetNetwork, which forgets its level when the buses changed. An empty box gives -1,
    // which the map takes as no level chosen.
    m_map->SetLevel(m_level->currentIndex());
}

void NetworkMapPane::Clear()
{
    // ClearNetwork ends the map's picking without a signal, so the hint is taken down here.
    EndPicking();
    m_map->ClearNetwork();
    m_level->clear();
    m_level->setEnabled(false);
}

void NetworkMapPane::SetStale(bool stale)
{
    m_map->SetStale(stale);
}

void NetworkMapPane::StartPicking()
{
    if (!m_map->HasNetwork())
        return;
    m_picking->setText(
        tr("Click the load centre's bus on the map, or key to it and press Return "
           "(Escape cancels)"));
    m_picking->show();
    m_map->SetPicking(true);
    // The map needs the focus for Return and Escape to reach it.
    m_map->setFocus(Qt::OtherFocusReason);
}

void NetworkMapPane::EndPicking()
{
    m_picking->hide();
    m_picking->clear();
}

}  // namespace vantrel::feeder_window
