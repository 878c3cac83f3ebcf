#pragma once

#include <QString>

#include <vector>

enum class TOperation { opInsert, opRemove };

// Base of the fiscal components (the document components, the mail and the
// Integrador clients). Components that link to one another ask to be told
// when the other goes away: after A.FreeNotification(B), destroying either
// calls Notification(the destroyed one, opRemove) on the other, so a link
// is cleared before it can dangle. Identify the removed component by
// address: its own destructor has already run.
class TFiscalComponent {
public:
    TFiscalComponent() = default;
    virtual ~TFiscalComponent();
    TFiscalComponent(const TFiscalComponent &) = delete;
    TFiscalComponent &operator=(const TFiscalComponent &) = delete;

    QString Name;

    void FreeNotification(TFiscalComponent *AComponent);
    void RemoveFreeNotification(TFiscalComponent *AComponent);

protected:
    virtual void Notification(TFiscalComponent *AComponent, TOperation Operation);

private:
    std::vector<TFiscalComponent *> m_vinculados;
};
