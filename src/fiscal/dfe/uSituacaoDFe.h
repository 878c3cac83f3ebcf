#pragma once

#include "fiscal/dfe/fscConversao.h"

#include <QDateTime>
#include <QString>

// What the situation queries (consSitNFe, consSitMDFe) build the same way for
// every document kind. Modelo is the kind as the tags name it: "NFe", "MDFe".

// The document with the events a situation answer carries (<Modelo>DFe: the
// document's proc content in proc<Modelo>, the answer's events in
// procEvento<Modelo>, both with the answer's versao); empty when the answer
// carries no event. XmlDocumento is the document's text with its proc group
// (nfeProc, mdfeProc).
QString MontarTextoComEventosDFe(const QString &Modelo, const QString &Resposta, const QString &Versao,
                                 const QString &XmlDocumento);

// The log text of a situation query.
QString MsgLogSituacaoDFe(const QString &Versao, const QString &Chave, TfscTipoAmbiente Ambiente,
                          const QString &VerAplic, int CStat, const QString &XMotivo, int CodigoUF,
                          const QDateTime &Recebimento, const QString &Protocolo, const QString &DigestValue);
