#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uGerador.h"
#include "fiscal/dfe/uProtocoloDFe.h"

#include <QDateTime>
#include <QString>

namespace mdfe {

// The authorisation protocol of a manifest and the builder of the processed
// document mdfeProc: the signed MDF-e followed by its protocol.
//
// As the procMDFe field of a model it holds the protocol that the writer
// prints inside mdfeProc. As a builder, GerarXML wraps XML_MDFe and
// XML_Prot; when both are empty it reads the MDF-e from PathMDFe and takes
// the protocol from a receipt answer (PathRetConsReciMDFe), a situation
// answer (PathRetConsSitMDFe) or its own fields. Problems never raise: each
// becomes an alert in Gerador.
class TProcMDFe : public TProtocoloDFe {
public:
    TGerador Gerador;
    // Files of the signed MDF-e, of a receipt-consult answer and of a
    // situation-consult answer.
    QString PathMDFe;
    QString PathRetConsReciMDFe;
    QString PathRetConsSitMDFe;
    QString chMDFe;
    // Outputs: the MDF-e text and the protocol text.
    QString XML_MDFe;
    QString XML_Prot;

    // The protMDFe element built from the fields above: infProt with tpAmb,
    // verAplic, chMDFe, dhRecbto, nProt, digVal, cStat and xMotivo in this
    // order, then infFisco only when cMsg is above 0 or xMsg is filled.
    // AtributoVersao is the version attribute text (versao="3.00");
    // FusoHorario the UTC offset put after dhRecbto (empty: none).
    QString TextoProtocolo(const QString &AtributoVersao, const QString &FusoHorario) const;

    // Builds mdfeProc (version `versao`) into Gerador.ArquivoFormatoXML;
    // true when no alert was recorded and both the MDF-e and its protocol
    // were found.
    bool GerarXML();

private:
    QString LerMDFe();
    void ProtocoloDoRecibo();
    void ProtocoloDaSituacao();
};

} // namespace mdfe
