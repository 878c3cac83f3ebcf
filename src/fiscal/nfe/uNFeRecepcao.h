#pragma once

#include "fiscal/nfe/uNFeWebService.h"

#include <QDateTime>

#include <memory>

class TNotasFiscais;
class TRetConsSitNFe;
class TretEnvNFe;

// Sends the component's invoices for authorisation: asynchronously (the
// answer is a receipt that TNFeRetRecepcao polls, true for cStat 103) or
// synchronously (the answer carries the protocol of the single invoice, true
// when it is authorised or denied and its protocol was attached).
class TNFeRecepcao : public TNFeWebService, public TRetornoNFe {
public:
    TNFeRecepcao(TFiscalNFe &AOwner, TNotasFiscais &ANotasFiscais);
    ~TNFeRecepcao() override;

    void Clear() override;

    QString idLote() const { return m_idLote.trimmed(); }
    void SetidLote(const QString &AValue) { m_idLote = AValue; }
    bool indSinc = false;
    bool CompactarLote = false;

    QString nRec() const { return m_nRec.trimmed(); }
    QDateTime dhRecbto;
    int tMed = 0;
    // A synchronous answer that did not confirm its invoice.
    TDocumentosNaoConfirmados NaoConfirmadas;

    TretEnvNFe &Recibo() { return *m_retEnviNFe; }
    TRetConsSitNFe &Protocolo() { return *m_retConsSitNFe; }

protected:
    void Inicializar() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;

private:
    bool Sincrona() const;
    bool TratarRespostaSincrona();

    TNotasFiscais &m_notasFiscais;
    QString m_idLote;
    QString m_nRec;
    TfscVersaoDF m_versaoDF = TfscVersaoDF::ve400;
    std::unique_ptr<TretEnvNFe> m_retEnviNFe;
    std::unique_ptr<TRetConsSitNFe> m_retConsSitNFe;
};
