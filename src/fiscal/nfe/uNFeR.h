#pragma once

#include "fiscal/dfe/uLeitor.h"

#include <QChar>
#include <QDateTime>
#include <QString>

class Currency;
class TNFe;
class TEnderecoNFe;
class TLocalNFe;
class TDetCollectionItem;
class TProd;
class TImposto;
class TpagCollectionItem;

// Reads the text of an NF-e (a bare NFe or an nfeProc with its protocol) of
// layouts 2.00 to 4.00 back into the document model, by text search (see
// TLeitor): groups by their tags, repeated groups by occurrence, the first
// occurrence of a field inside the current group; an absent field reads as
// empty or zero, a code that matches nothing as the code set's first value.
// The layout version found in the document decides which fields are read.
// Sub-groups are looked for only inside a group that is present.
class TNFeR {
public:
    // The model is the caller's; the reader only fills it.
    explicit TNFeR(TNFe &NFe);

    // The caller puts the whole document text in Leitor.Arquivo.
    TLeitor Leitor;
    TNFe &NFe;

    // Fills the model from Leitor.Arquivo and gives true. Repeated groups
    // are emptied first; a single group that the document lacks is left as
    // it was. The groups of the invoice are read inside infNFe only, the
    // signature, supplement and protocol after it; comments are skipped.
    // Raises Exception "Não encontrei o atributo: Id" or "... versao" when
    // infNFe lacks them, "Elemento infNFe repetido no documento" when the
    // text holds more than one infNFe, and "Não encontrei final do elemento:
    // </NFe>" (the root's name) when the text ends before its root does; a
    // date, time or item number that does not convert raises too, ending the
    // read (what was read stays). Leitor.Arquivo is left as the caller set it.
    bool LerXml();

private:
    // Frame and parties (uNFeR.cpp).
    void LerIdentificacao();
    void LerIde();
    void LerNFref();
    void LerEmit();
    void LerEndereco(TEnderecoNFe &Endereco, bool ComPadroes);
    void LerAvulsa();
    void LerDest();
    void LerLocal(TLocalNFe &Local, const char *NomeGrupo);
    void LerAutXML();
    void LerAssinatura();
    void LerInfNFeSupl();
    void LerProtNFe();

    // Items (uNFeRItens.cpp).
    void LerItens();
    void LerItem(TDetCollectionItem &Item);
    void LerProd(TProd &Prod);
    void LerNVE(TProd &Prod);
    void LerDI(TProd &Prod);
    void LerDetExport(TProd &Prod);
    void LerRastro(TProd &Prod);
    void LerVeicProd(TProd &Prod);
    void LerMed(TProd &Prod);
    void LerArma(TProd &Prod);
    void LerComb(TProd &Prod);
    void LerImposto(TImposto &Imposto);
    void LerICMS(TImposto &Imposto);
    void LerIPI(TImposto &Imposto);
    void LerContribuicoes(TImposto &Imposto);
    void LerISSQN(TImposto &Imposto);
    void LerImpostoDevol(TDetCollectionItem &Item);

    // Totals and closing groups (uNFeRTotais.cpp).
    void LerTotal();
    void LerTransp();
    void LerCobr();
    void LerPag();
    void LerPagamento(TpagCollectionItem &Pag, int NivelCartao);
    void LerInfAdic();
    void LerExporta();
    void LerCompra();
    void LerCana();
    void LerInfRespTec();

    // Field readers over Leitor.Grupo.
    QString Texto(const char *Tag);
    QString Bruto(const char *Tag);
    int Inteiro(const char *Tag);
    double Decimal(const char *Tag);
    Currency Moeda(const char *Tag);
    QDateTime Data(const char *Tag);
    QDateTime DataHora(const char *Tag);
    QDateTime Hora(const char *Tag);
    template <typename T>
    T Codigo(T (*Conversor)(bool &, const QString &), const char *Tag)
    {
        bool ok = false;
        return Conversor(ok, Texto(Tag));
    }
    // Extracts a group; true when it is present.
    bool Grupo(int Nivel, const char *Tag, int Item = 1);

    bool Layout(double Versao) const { return m_versao >= Versao; }

    double m_versao = 2.0;
    QChar m_aspas = QLatin1Char('"');
};
