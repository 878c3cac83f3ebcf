#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/nfe/fscConversaoNFe.h"
#include "fiscal/nfe/uNFeColecao.h"
#include "platform/base/Currency.h"

#include <QDateTime>
#include <QString>

// The groups that open an NF-e: the infNFe attributes, ide with the
// referenced documents, the issuer, the tax office of an issue by the tax
// authority, the recipient, the pick-up and delivery places and the parties
// allowed to download the XML. Each field carries the value of the layout
// element of the same name; a code field holds the code set's value, not the
// layout code. Date-times are wall-clock values (fiscal/dfe/fscDataHora.h);
// an invalid QDateTime is "not set".

class TInfNFe {
public:
    // The access key with the prefix "NFe".
    QString Id;
    // Layout version; 0 or less counts as 2.00.
    double versao = 0;

    // The version of the document: versao when above 0, else 2.00.
    double VersaoDocumento() const { return versao > 0 ? versao : 2.0; }
    // versao="4.00": the document version with two decimals and a point.
    QString AtributoVersao() const;
};

// Paper invoice (model 1/1A).
class TRefNF {
public:
    int cUF = 0;
    // "yymm".
    QString AAMM;
    QString CNPJ;
    int mod = 0;
    int serie = 0;
    int nNF = 0;
};

// Rural producer's invoice.
class TRefNFP {
public:
    int cUF = 0;
    QString AAMM;
    QString CNPJCPF;
    QString IE;
    QString mod;
    int serie = 0;
    int nNF = 0;
};

// Fiscal-printer coupon.
class TRefECF {
public:
    TfscModeloECF mod = TfscModeloECF::meNenhum;
    QString nECF;
    QString nCOO;
};

// One referenced document; an entry may carry several kinds at once.
class TNFrefCollectionItem {
public:
    QString refNFe;
    QString refCTe;
    TRefNF refNF;
    TRefECF refECF;
    TRefNFP refNFP;
};
using TNFrefCollection = TColecaoNFe<TNFrefCollectionItem>;

class TIde {
public:
    int cUF = 0;
    int cNF = 0;
    QString natOp;
    TfscIndicadorPagamento indPag = TfscIndicadorPagamento::ipVista;
    int mod = 0;
    int serie = 0;
    int nNF = 0;
    // Date and time of issue (dEmi or dhEmi by layout version).
    QDateTime dEmi;
    QDateTime dSaiEnt;
    // Time of exit (layouts before 3.00 only).
    QDateTime hSaiEnt;
    TfscTipoNFe tpNF = TfscTipoNFe::tnEntrada;
    TfscDestinoOperacao idDest = TfscDestinoOperacao::doInterna;
    int cMunFG = 0;
    TNFrefCollection NFref;
    TfscTipoImpressao tpImp = TfscTipoImpressao::tiSemGeracao;
    TfscTipoEmissao tpEmis = TfscTipoEmissao::teNormal;
    int cDV = 0;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    TfscFinalidadeNFe finNFe = TfscFinalidadeNFe::fnNormal;
    TfscConsumidorFinal indFinal = TfscConsumidorFinal::cfNao;
    TfscPresencaComprador indPres = TfscPresencaComprador::pcNao;
    TfscProcessoEmissao procEmi = TfscProcessoEmissao::peAplicativoContribuinte;
    QString verProc;
    // Entry into contingency and its reason.
    QDateTime dhCont;
    QString xJust;
};

// An address (of the issuer, the recipient, a pick-up or delivery place).
class TEnderecoNFe {
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
    int CEP = 0;
    int cPais = 0;
    QString xPais;
    QString fone;
};

class TenderEmit : public TEnderecoNFe {};
class TenderDest : public TEnderecoNFe {};

class TEmit {
public:
    // Written as the CNPJ or the CPF element.
    QString CNPJCPF;
    QString xNome;
    QString xFant;
    TenderEmit enderEmit;
    QString IE;
    QString IEST;
    QString IM;
    QString CNAE;
    TfscCRT CRT = TfscCRT::crtRegimeNormal;
};

// Issue by a tax office.
class TAvulsa {
public:
    QString CNPJ;
    QString xOrgao;
    QString matr;
    QString xAgente;
    QString fone;
    QString UF;
    QString nDAR;
    QDateTime dEmi;
    Currency vDAR;
    QString repEmi;
    QDateTime dPag;
};

class TDest {
public:
    QString CNPJCPF;
    QString idEstrangeiro;
    QString xNome;
    TenderDest enderDest;
    TfscIndicadorIEDestinatario indIEDest = TfscIndicadorIEDestinatario::inContribuinte;
    QString IE;
    QString ISUF;
    QString IM;
    QString email;
};

// A pick-up or delivery place: an address with the party's document,
// name, e-mail and state registration.
class TLocalNFe : public TEnderecoNFe {
public:
    QString CNPJCPF;
    QString xNome;
    QString email;
    QString IE;
};

class TRetirada : public TLocalNFe {};
class TEntrega : public TLocalNFe {};

// A party authorised to download the XML.
class TautXMLCollectionItem {
public:
    QString CNPJCPF;
};
using TautXMLCollection = TColecaoNFe<TautXMLCollectionItem>;
