#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uGerador.h"
#include "fiscal/mdfe/MDFeConversao.h"
#include "fiscal/mdfe/OwnedList.h"

#include <QDateTime>
#include <QString>

// The MDF-e XML writer: turns one TMDFe into the XML of an MDF-e of layout
// 1.00 or 3.00, or of an authorised MDF-e wrapped with its protocol in
// mdfeProc. Bad data never raises: every size, occurrence, content and list
// limit problem is an alert line in Gerador.ListaDeAlertas, and the XML is
// still written in full. The groups are written by the files uMDFeW*.cpp:
// frame and closing groups here, identification and issuer, road modal,
// the other modals, documents, and insurance and totals.

namespace mdfe {

class TMDFe;
class Tprop;
class TvalePed;
class TlacresCollectionItem;
class TinfUnidTranspCollectionItem;
class TperiCollectionItem;
class TinfMunDescargaCollectionItem;

// Options of the MDF-e writer (the generator has its own TGeradorOpcoes).
class TGeradorOpcoes {
public:
    // The address number is always adjusted (one or two digits padded to three).
    bool AjustarTagNro() const { return true; }
    // Complete the issuer's municipality code or name from the municipality
    // files in PathArquivoMunicipios.
    bool NormatizarMunicipios = false;
    TfscTagAssinatura GerarTagAssinatura = TfscTagAssinatura::taSomenteSeAssinada;
    QString PathArquivoMunicipios;
    bool ValidarInscricoes() const { return false; }
    bool ValidarListaServicos() const { return false; }
};

class TMDFeW {
public:
    explicit TMDFeW(TMDFe &Manifesto);
    TMDFeW(const TMDFeW &) = delete;
    TMDFeW &operator=(const TMDFeW &) = delete;

    TGerador Gerador;
    // The model written (not owned).
    TMDFe *MDFe;
    TGeradorOpcoes Opcoes;
    // Layout of the last run, from infMDFe.versao.
    TVersaoMDFe VersaoDF = TVersaoMDFe::ve100;
    // The technical responsible's CSRT identifier and secret; the secret
    // goes into the XML only as its hash.
    int IdCSRT = 0;
    QString CSRT;

    // Writes the XML into Gerador.ArquivoFormatoXML; true when the alert
    // list is empty. Sets infMDFe.Id, ide.cMDF and ide.cDV from the key.
    bool GerarXml();

    // The 44-digit access key of the last run.
    const QString &ChaveAcesso() const { return m_chave; }

private:
    bool Layout300() const { return VersaoDF == TVersaoMDFe::ve300; }
    // "yyyy-mm-ddThh:nn:ss" and the UTC offset of the issuer's state.
    QString DataHoraComFuso(const QDateTime &DataHora) const;
    // A zoned date-time under layout 3.00 (size 25), a plain one under 1.00 (size 19).
    void EscreverDataHoraLayout(const QString &ID, const QString &Tag, int Ocorrencias, const QDateTime &DataHora,
                                const QString &Descricao);
    // The limit alert after a list of Quantidade items, when above Limite.
    void AlertarLimite(int Quantidade, int Limite, const QString &ID, const QString &Tag,
                       const QString &Descricao = QString());
    // "Conteúdo inválido" unless the state's initials or "EX".
    void ValidarSiglaUF(const QString &UF, const QString &ID, const QString &Tag, const QString &Descricao);

    void GerarChave();
    void GerarIde();
    void GerarEmit();
    void GerarEnderEmit();
    void AjustarMunicipioEmitente(int &cMun, QString &xMun, QString &UF) const;

    void GerarInfModal();
    void GerarRodo();
    void GerarInfANTT();
    void GerarValePed(const TvalePed &ValePed);
    void GerarVeicTracao();
    void GerarVeicReboque();
    void GerarProp(const Tprop &Prop, bool Reboque);
    void GerarLacresGrupo(const OwnedList<TlacresCollectionItem> &Lacres, const QString &Grupo, const QString &IDGrupo,
                          const QString &IDLacre, int Maximo, int Limite, const QString &DescricaoLimite);
    void GerarAereo();
    void GerarAquav();
    void GerarFerrov();

    void GerarInfDoc();
    void GerarDocumentos(const TinfMunDescargaCollectionItem &Municipio);
    void GerarInfEntregaParcial(double qtdTotal, double qtdParcial);
    void GerarChaveDocumento(const QString &ID, const QString &Tag, const QString &Chave, const QString &Descricao);
    void GerarInfUnidTransp(const OwnedList<TinfUnidTranspCollectionItem> &Unidades);
    void GerarPeri(const OwnedList<TperiCollectionItem> &Perigosos, const QString &IDLimite);

    void GerarSeg();
    void GerarTot();
    void GerarLacres();
    void GerarAutXML();
    void GerarInfAdic();
    void GerarInfRespTec();
    void GerarInfMDFeSupl();
    void GerarAssinatura();

    QString m_chave;
};

} // namespace mdfe
