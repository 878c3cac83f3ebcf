#pragma once

#include "fiscal/mdfe/uMDFeWebService.h"

#include <QDateTime>

#include <memory>

namespace mdfe {

class TManifestos;
class TRetConsSitMDFe;
class TretEnvMDFe;

// Sends the component's manifests for authorisation: asynchronously (an
// enviMDFe batch; the answer is a receipt that TMDFeRetRecepcao polls, true
// for cStat 103) or synchronously (one manifest, always sent as its gzip
// stream in base64; true when the answer is 100 and its protocol processed,
// the protocol then attached to the manifest and saved).
class TMDFeRecepcao : public TMDFeWebService, public TRetornoServico {
public:
    TMDFeRecepcao(TFiscalMDFe &AOwner, TManifestos &AManifestos);
    ~TMDFeRecepcao() override;

    void Clear() override;

    QString idLote() const { return m_idLote.trimmed(); }
    void SetidLote(const QString &AValue) { m_idLote = AValue; }
    bool indSinc = false;

    QString nRec() const { return m_nRec.trimmed(); }
    QDateTime dhRecbto;
    int tMed = 0;
    // The synchronous request before compression.
    const QString &TextoSincrono() const { return m_textoSincrono; }

    TretEnvMDFe &Recibo() { return *m_retEnviMDFe; }
    TRetConsSitMDFe &Protocolo() { return *m_retConsSitMDFe; }

protected:
    void Inicializar() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;

private:
    bool TratarRespostaSincrona();

    TManifestos &m_manifestos;
    QString m_idLote;
    QString m_nRec;
    QString m_textoSincrono;
    TVersaoMDFe m_versao = TVersaoMDFe::ve300;
    std::unique_ptr<TretEnvMDFe> m_retEnviMDFe;
    std::unique_ptr<TRetConsSitMDFe> m_retConsSitMDFe;
};

} // namespace mdfe
