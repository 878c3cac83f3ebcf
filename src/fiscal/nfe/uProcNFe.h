#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uGerador.h"
#include "fiscal/dfe/uProtocoloDFe.h"

#include <QDateTime>
#include <QString>

// The authorisation protocol of an NF-e (protNFe) and the builder of the
// processed document nfeProc: the signed NF-e followed by its protocol.
//
// As the procNFe field of a document model it holds the protocol that the
// writer prints inside nfeProc and that the reader fills. As a builder,
// GerarXML wraps XML_NFe and XML_Prot; when both are empty it reads the NF-e
// from PathNFe and takes the protocol from a receipt answer
// (PathRetConsReciNFe), a protocol-consult answer (PathRetConsSitNFe), or
// its own fields. Problems never raise: each becomes an alert in Gerador.
class TProcNFe : public TProtocoloDFe {
public:
    TProcNFe();

    TGerador Gerador;
    QString PathNFe;
    QString PathRetConsReciNFe;
    QString PathRetConsSitNFe;
    QString chNFe;
    QString XML_NFe;
    QString XML_Prot;

    // Builds nfeProc into Gerador.ArquivoFormatoXML; true when no alert was
    // recorded and both the NF-e and its protocol were found.
    bool GerarXML();

    // The protNFe group of the fields, every text escaped: the protNFe tag
    // with the given version attribute (versao="4.00"), infProt (with its Id
    // attribute when ComId), then tpAmb, verAplic, chNFe, dhRecbto followed
    // by FusoHorario (an offset such as "-03:00", or empty), nProt, digVal,
    // cStat, xMotivo, and cMsg and xMsg only when one of them is set.
    QString ProtNFeXML(const QString &AtributoVersao, bool ComId, const QString &FusoHorario) const;

private:
    QString LerNFe();
    void ProtocoloDoRecibo();
    void ProtocoloDaConsulta();
    QString FusoDoRecebimento() const;
};
