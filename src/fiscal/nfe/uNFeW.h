#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/fscFormatoCampo.h"
#include "fiscal/dfe/uGerador.h"

#include <QString>
#include <QVariant>

class Currency;
class QDateTime;
class TNFe;
class TRefNF;
class TRefNFP;
class TRefECF;
class TEnderecoNFe;
class TLocalNFe;
class TDetCollectionItem;
class TProd;
class TDICollectionItem;
class TComb;
class TImposto;
class TICMS;
class TVeiculoTransporte;
class TpagCollectionItem;
class TObservacaoNFe;
struct TValoresContribuicao;
struct TNomesContribuicao;

namespace fscNFeW {

// Options of the NF-e writer (not the XML generator's TGeradorOpcoes). The
// read-only ones keep their values for the writer's whole life.
class TGeradorOpcoes {
public:
    // One- and two-digit address numbers are left-filled with zeros to three.
    bool AjustarTagNro() const { return true; }
    // Items with a non-taxed IPI situation still get the IPI group (IPINT).
    bool GerarTagIPIparaNaoTributado() const { return true; }
    // Also fill the TXT form of the generator from its loaded layout.
    bool GerarTXTSimultaneamente = false;
    // Complete the municipality code from the name, or the name from the
    // code, through the municipality files in PathArquivoMunicipios.
    bool NormatizarMunicipios = false;
    TfscTagAssinatura GerarTagAssinatura = TfscTagAssinatura::taSomenteSeAssinada;
    QString PathArquivoMunicipios;
    // Check the state registrations of issuer, recipient and carrier and
    // the recipient's SUFRAMA registration.
    bool ValidarInscricoes() const { return false; }
    // Check the ISSQN item code against the list of service items.
    bool ValidarListaServicos() const { return false; }
    // Layout 4.00: the four fields of fat are written even when empty.
    bool CamposFatObrigatorios = true;
    // When pST and vICMSSubstituto are required.
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
};

} // namespace fscNFeW

// Writes one NF-e model as the XML of the national layout (models 55 and
// 65, layout versions 2.00 to 4.00) through the typed generator, which
// checks every field and collects alerts. Bad data never raises: the text
// is written in full and GerarXml is true only when no alert was recorded.
// A writer serves one model (not owned) and may run several times.
class TNFeW {
public:
    explicit TNFeW(TNFe &NFe);

    // The result (ArquivoFormatoXML) and the alerts (ListaDeAlertas).
    TGerador Gerador;
    TNFe &NFe;
    fscNFeW::TGeradorOpcoes Opcoes;
    // The technical responsible's security code and its id; CSRT is a
    // secret used only to compute hashCSRT.
    int IdCSRT = 0;
    QString CSRT;

    // Writes the document. Writes back into the model infNFe.Id, ide.cDV and
    // ide.cNF (from the access key), an empty IPI cEnq as "999" and, below
    // layout 3.10, the recipient's indIEDest as its first value.
    bool GerarXml();

    // The 44-digit access key of the last run.
    const QString &ChaveNFe() const { return m_chaveNFe; }

private:
    // Frame (uNFeW.cpp).
    void GerarChave();
    void GerarInfNFeSupl();
    void GerarSignature();
    void GerarProtNFe();

    // Identification and parties (uNFeWIdentificacao.cpp).
    void GerarIde();
    void GerarNFref();
    void GerarRefNF(const TRefNF &Ref);
    void GerarRefNFP(const TRefNFP &Ref);
    void GerarRefECF(const TRefECF &Ref);
    // The state code and year-month of a referenced paper invoice.
    void GerarUFAnoMes(const char *IdUF, const char *IdAAMM, int cUF, const QString &AAMM);
    void GerarEmit();
    // enderEmit (prefix 'C') or enderDest ('E'); gives the state written.
    QString GerarEndereco(const TEnderecoNFe &Endereco, char Prefixo, int CodigoPais);
    void GerarAvulsa();
    void GerarDest();
    void GerarLocal(const TLocalNFe &Local, const char *NomeGrupo, char Prefixo, bool Normalizar);
    // cMun, xMun and UF of an address, with their checks.
    void GerarMunicipio(const char *IdCMun, const char *IdXMun, const char *IdUF, int cMun, const QString &xMun,
                        const QString &UF);
    void GerarAutXML();
    QString DataHoraComFuso(const QDateTime &DataHora) const;

    // Items and products (uNFeWItens.cpp).
    void GerarDet();
    void GerarProd(const TProd &Prod);
    void GerarCodigoBarras(const char *ID, const char *Tag, const QString &Valor, const char *Descricao);
    void GerarDI(const TProd &Prod);
    void GerarAdi(const TDICollectionItem &DI);
    void GerarDetExport(const TProd &Prod);
    void GerarRastro(const TProd &Prod);
    void GerarVeicProd(const TProd &Prod);
    void GerarMed(const TProd &Prod);
    void GerarArma(const TProd &Prod);
    void GerarComb(const TComb &Comb);
    void GerarCIDE(const TComb &Comb);
    void GerarCombAntigo(const TComb &Comb);
    void GerarEncerrante(const TComb &Comb);
    void GerarImposto(TDetCollectionItem &Item);

    // ICMS (uNFeWICMS.cpp).
    // Where a group puts pRedBC among its own-ICMS fields.
    enum class TRedBC { Nenhuma, AntesDaBC, DepoisDaBC, DepoisDaBCDec2 };
    void GerarICMS(const TICMS &ICMS);
    void GerarICMSCST(const TICMS &ICMS);
    void GerarICMSSN(const TICMS &ICMS);
    void GerarICMSProprio(const TICMS &ICMS, TRedBC RedBC);
    void GerarICMSFCP(const TICMS &ICMS, int Ocorrencias);
    void GerarICMSST(const TICMS &ICMS, bool MVAEmDec2);
    void GerarICMSFCPST(const TICMS &ICMS, int Ocorrencias);
    void GerarICMSDeson(const TICMS &ICMS, double VersaoMinima);
    void GerarICMSOperacaoPropria(const TICMS &ICMS, bool Sempre);
    void GerarICMSEfetivo(const TICMS &ICMS);
    void GerarICMSRetido(const TICMS &ICMS, const char *IdpST, bool pSTForcado, const char *DescricaoBC);
    void GerarICMSFCPSTRetido(const TICMS &ICMS, int Ocorrencias, const char *IdvFCPSTRet, bool DescricoesRetido);
    void GerarICMSPassadoAdiante(const TICMS &ICMS);
    void GerarCreditoSN(const TICMS &ICMS);
    int OcorrenciaForcada() const;

    // Other item taxes (uNFeWImpostos.cpp).
    void GerarIPI(TDetCollectionItem &Item);
    void GerarII(const TDetCollectionItem &Item);
    void GerarPIS(const TDetCollectionItem &Item);
    void GerarPISST(const TDetCollectionItem &Item);
    void GerarCOFINS(const TDetCollectionItem &Item);
    void GerarCOFINSST(const TDetCollectionItem &Item);
    // PIS and COFINS share their rules under their own element names.
    void GerarContribuicao(const TValoresContribuicao &Valores, const TNomesContribuicao &Nomes);
    void GerarContribuicaoST(const TValoresContribuicao &Valores, const TNomesContribuicao &Nomes);
    void GerarISSQN(const TDetCollectionItem &Item);
    void GerarICMSUFDest(const TDetCollectionItem &Item);
    void GerarImpostoDevol(const TDetCollectionItem &Item);

    // Totals, transport, billing, payment and closing (uNFeWTotais.cpp).
    void GerarTotal();
    void GerarICMSTot();
    void GerarISSQNtot();
    void GerarRetTrib();
    void GerarTransp();
    void GerarTransporta();
    void GerarRetTransp();
    void GerarVeiculo(const TVeiculoTransporte &Veiculo, const char *NomeGrupo, const char *IdGrupo, const char *IdPlaca,
                      const char *IdUF, const char *IdRNTC);
    void GerarVol();
    void GerarCobr();
    void GerarPag();
    void GerarDetPag(const TpagCollectionItem &Pag);
    void GerarInfAdic();
    void GerarObservacao(const TObservacaoNFe &Obs, const char *NomeGrupo, const char *IdGrupo, const char *IdCampo,
                         const char *IdTexto, bool AparaCampo);
    void GerarExporta();
    void GerarCompra();
    void GerarCana();
    void GerarInfRespTec();

    // Field helpers shared by the groups. Ids, tags and descriptions are
    // string literals (or tables of them): their text is converted once per
    // thread and looked up by address.
    void Campo(TfscFormatoCampo Tipo, const char *ID, const char *Tag, int Minimo, int Maximo, int Ocorrencias,
               const QVariant &Valor, const char *Descricao, bool TratarTexto = true);
    void CampoDec(TfscFormatoCampo Tipo, const char *ID, const char *Tag, int Minimo, int Maximo, int Ocorrencias,
                  const Currency &Valor, const char *Descricao);
    // A percentage: 4 decimals (up to 7 digits) from layout 3.10, else 2
    // decimals (up to 5 digits).
    void Aliquota(const char *ID, const char *Tag, int Ocorrencias, const Currency &Valor, const char *Descricao);
    void Grupo(const QString &Tag, const char *ID = "");
    void FecharGrupo(const char *Tag);
    void Alerta(const char *ID, const char *Tag, const char *Descricao, const QString &Mensagem);
    void AlertarLimite(int Quantidade, int Limite, const char *ID, const char *Tag, const char *Descricao);

    bool Layout(double Versao) const { return m_versao >= Versao; }

    double m_versao = 2.0;
    QString m_versaoStr;
    QString m_chaveNFe;
};
