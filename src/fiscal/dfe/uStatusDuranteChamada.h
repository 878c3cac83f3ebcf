#pragma once

// Keeps a fiscal component in one status for as long as the object lives
// and puts it back to idle when it goes, by an exception too: the status a
// caller shows over several calls in a row (the receipt polling) stays the
// same between them.
template <typename TComponente, typename TStatus> class TStatusDuranteChamada {
public:
    TStatusDuranteChamada(TComponente &AComponente, TStatus Status, TStatus Ocioso)
        : m_componente(AComponente), m_ocioso(Ocioso)
    {
        m_componente.SetStatus(Status);
    }
    ~TStatusDuranteChamada() { m_componente.SetStatus(m_ocioso); }
    TStatusDuranteChamada(const TStatusDuranteChamada &) = delete;
    TStatusDuranteChamada &operator=(const TStatusDuranteChamada &) = delete;

private:
    TComponente &m_componente;
    TStatus m_ocioso;
};
