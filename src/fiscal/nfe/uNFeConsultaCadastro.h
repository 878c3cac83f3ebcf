#pragma once

#include "fiscal/nfe/uNFeWebService.h"

#include <QDateTime>

#include <memory>

class TRetConsCad;

// The taxpayer registrations of a CNPJ, CPF or state registration in one
// state. True when one or several were found (111, 112); they are in
// RetConsCad().
class TNFeConsultaCadastro : public TNFeWebService {
public:
    explicit TNFeConsultaCadastro(TFiscalNFe &AOwner);
    ~TNFeConsultaCadastro() override;

    void Clear() override;

    // State initials of the query; empty takes the configured state.
    QString UF;
    QString IE;
    QString CNPJ;
    QString CPF;

    QString versao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhCons;

    TRetConsCad &RetConsCad() { return *m_retorno; }

protected:
    void Inicializar() override;
    void Finalizar() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarUFSoap() override;

private:
    bool MatoGrosso40() const;

    QString m_corpoAnterior;
    std::unique_ptr<TRetConsCad> m_retorno;
};
