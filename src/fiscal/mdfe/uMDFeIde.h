#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/mdfe/MDFeConversao.h"
#include "fiscal/mdfe/OwnedList.h"

#include <QDateTime>
#include <QString>
#include <QtCore/qobjectdefs.h>

// The issuer group is named emit in the layout, which Qt defines as a
// keyword macro: the fiscal layer emits no signals, so the macro goes, and
// code that includes this header and emits signals writes Q_EMIT.
#undef emit

// Identification and issuer groups of the manifest (ide, emit).

namespace mdfe {

class TinfMunCarregaCollectionItem {
public:
    int cMunCarrega = 0;
    QString xMunCarrega;
};

class TinfPercursoCollectionItem {
public:
    QString UFPer;
};

class TIde {
public:
    // IBGE code of the issuer's state.
    int cUF = 0;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    TTipoEmitenteMDFe tpEmit = TTipoEmitenteMDFe::emiPrestadorServico;
    // Layout 3.00; ttrNenhum is never written.
    TTipoTransportadorMDFe tpTransp = TTipoTransportadorMDFe::ttrNenhum;
    // "58".
    QString mod;
    int serie = 0;
    int nMDF = 0;
    // Random code of the key (0: the writer draws one) and check digit; the
    // writer reads both back from the key it built.
    int cMDF = 0;
    int cDV = 0;
    TModalidadeMDFe modal = TModalidadeMDFe::modRodoviario;
    QDateTime dhEmi;
    TfscTipoEmissao tpEmis = TfscTipoEmissao::teNormal;
    TfscProcessoEmissao procEmi = TfscProcessoEmissao::peAplicativoContribuinte;
    QString verProc;
    QString UFIni;
    QString UFFim;
    OwnedList<TinfMunCarregaCollectionItem> infMunCarrega;
    OwnedList<TinfPercursoCollectionItem> infPercurso;
    // Planned start of the trip; an empty date is not written.
    QDateTime dhIniViagem;
    TfscIndicadorSimNao indCanalVerde = TfscIndicadorSimNao::isnNao;
    TfscIndicadorSimNao indCarregaPosterior = TfscIndicadorSimNao::isnNao;
};

// The issuer's address; the issuer is always in Brazil (country 1058).
class TenderEmit {
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    int CEP = 0;
    QString UF;
    QString fone;
    QString email;
};

class Temit {
public:
    // CNPJ, or CPF for a person.
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString xFant;
    TenderEmit enderEmit;
};

} // namespace mdfe
