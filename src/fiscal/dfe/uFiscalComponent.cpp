/*
 * Keeps the mutual notification links between components. Each link is stored on both sides, and
 * destruction walks them to tell the components that remain.
 */
#include "fiscal/dfe/uFiscalComponent.h"

#include <algorithm>

TFiscalComponent::~TFiscalComponent()
{
    // The list is moved out first, so a survivor's Notification can call RemoveFreeNotification on
    // this without changing the vector being walked.
    const std::vector<TFiscalComponent *> vinculados = std::move(m_vinculados);
    for (TFiscalComponent *outro : vinculados) {
        std::erase(outro->m_vinculados, this);
        outro->Notification(this, TOperation::opRemove);
    }
}

void TFiscalComponent::FreeNotification(TFiscalComponent *AComponent)
{
    if (!AComponent || AComponent == this)
        return;
    // A component already linked is not added again, so each pair is linked once on each side.
    if (std::find(m_vinculados.begin(), m_vinculados.end(), AComponent) == m_vinculados.end()) {
        m_vinculados.push_back(AComponent);
        AComponent->m_vinculados.push_back(this);
    }
}

void TFiscalComponent::RemoveFreeNotification(TFiscalComponent *AComponent)
{
    if (!AComponent)
        return;
    std::erase(m_vinculados, AComponent);
    std::erase(AComponent->m_vinculados, this);
}

void TFiscalComponent::Notification(TFiscalComponent *, TOperation)
{
}
