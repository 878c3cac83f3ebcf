#pragma once

#include "fiscal/dfe/uFiscalDFe.h"

// A fiscal component with the status of what it is doing (TStatus, the
// document kind's list), reported through OnStatusChange.
template <typename TStatus> class TFiscalDFeStatus : public TFiscalDFe {
public:
    TStatus Status() const { return m_status; }
    // Keeps the value; OnStatusChange only when it changed.
    void SetStatus(TStatus AValue)
    {
        if (AValue == m_status)
            return;
        m_status = AValue;
        if (OnStatusChange)
            OnStatusChange();
    }

protected:
    // Ocioso: the status of a component doing nothing, its first one.
    explicit TFiscalDFeStatus(TStatus Ocioso) : m_status(Ocioso) {}

private:
    TStatus m_status;
};
