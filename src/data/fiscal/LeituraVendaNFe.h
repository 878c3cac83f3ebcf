#pragma once

#include "platform/base/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// The rows a sale's NF-e is made of, read by the sale's id (every value a
// bound parameter), and what the issuing window records on the sale: the
// authorisation, the correction letter, the cancellation and the voiding of
// its number. Each record runs in one transaction.

struct TCfopVendaNFe {
    bool Encontrado = false;
    QString Codigo;
    QString Titulo;
    QString TipoNF;
    bool Devolucao = false;
    bool Exportacao = false;
    bool Importacao = false;
};

struct TClienteVendaNFe {
    bool Encontrado = false;
    QString Tipo; // "F" person, "J" company
    QString Nome;
    QString CPF;
    QString CNPJ;
    QString IE;
    QString CEP;
    QString CodigoCidade;
    QString Cidade;
    QString UF;
    QString Telefone;
    QString Endereco;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString CodigoPais;
    QString Pais;
    QString Email;
};

struct TTransportadoraVendaNFe {
    bool Encontrada = false;
    QString Tipo;
    QString Nome;
    QString Endereco;
    QString Cidade;
    QString UF;
    QString CNPJ;
    QString IE;
    QString CPF;
    QString Placa;
    QString PlacaUF;
};

struct TItemVendaNFe {
    QString CodigoProduto;
    QString Descricao;
    QString Unidade;
    QString EAN;
    QString NCM;
    QString CEST;
    TCfopVendaNFe Cfop;
    double Quantidade = 0;
    Currency Unitario;
    Currency Desconto;
    Currency Subtotal;
    Currency Total;
    QString Origem;
    QString CST;
    QString CSOSN;
    double PercentualICMS = 0;
    Currency BaseICMS;
    Currency ValorICMS;
    double PercentualFCP = 0;
    Currency ValorFCPST;
    Currency ValorICMSST;
    Currency BaseICMSST;
    double PercentualICMSST = 0;
    double ReducaoICMSST = 0;
    double MargemICMSST = 0;
    double PercentualIPI = 0;
    QString IPIClasse;
    QString IPIEnquadramento;
    QString IPICNPJProdutor;
    QString IPICST;
    Currency BasePIS;
    double PercentualPIS = 0;
    double QuantidadePIS = 0;
    Currency UnidadePIS;
    QString PISCST;
    Currency BaseCOFINS;
    double PercentualCOFINS = 0;
    double QuantidadeCOFINS = 0;
    Currency UnidadeCOFINS;
    QString COFINSCST;
    // Its addition to the import declaration.
    int Adicao = 0;
    int SequencialAdicao = 0;
    QString Fabricante;
    Currency DescontoDI;
    // The order the item came from (its CD_PEDIDO), empty when none.
    QString Pedido;
};

struct TParcelaVendaNFe {
    QDateTime Vencimento;
    Currency Valor;
    // TP_SITUACAO "A": still to be received.
    bool Aberta = false;
    bool FormaEncontrada = false;
    QString CodigoForma;
    // The payment form's TX_DESCRICAO.
    QString DescricaoForma;
};

struct TDadosVendaNFe {
    int IdVenda = 0;
    bool Encontrada = false;
    QString Codigo;
    int IdSerie = 0;
    QString Situacao;
    QString PedidoCliente;
    QDateTime Data;
    QDateTime Saida;
    QString ChaveNFe;
    QString TipoFrete;
    Currency Frete;
    int Volumes = 0;
    QString Especie;
    double PesoLiquido = 0;
    double PesoBruto = 0;
    Currency Subtotal;
    Currency Desconto;
    Currency Total;
    Currency BaseICMS;
    Currency ValorICMS;
    Currency BaseICMSST;
    Currency ValorICMSST;
    Currency ValorIPI;
    Currency ValorPIS;
    Currency ValorCOFINS;
    Currency ValorII;
    double ValorFCP = 0;
    double ValorFCPST = 0;
    QString Mensagem;
    // Import declaration.
    QString DI;
    QDateTime DataDI;
    QString LocalDesembaraco;
    QString UFDesembaraco;
    QDateTime DataDesembaraco;
    QString Exportador;
    // OVN_CONFIGURACAO.TP_NFE_CRT.
    QString CRT;
    // The payment term (-1 when the sale has none or it is not found).
    int PrazoParcelas = -1;
    int PrazoPrimeiro = -1;
    TCfopVendaNFe Cfop;
    TClienteVendaNFe Cliente;
    TTransportadoraVendaNFe Transportadora;
    QList<TItemVendaNFe> Itens;
    // By due date.
    QList<TParcelaVendaNFe> Parcelas;
};

TDadosVendaNFe LerDadosVendaNFe(Connection &Conexao, int IdVenda);

// The sale's NF-e as the issuing window keeps it.
struct TNFeDaVenda {
    int IdSerie = 0;
    QString Situacao;
    QString Chave;
    QString Protocolo;
    // Relative to the NF-e folder.
    QString ArquivoXml;
    QString ArquivoCartaCorrecao;
    int cStat = 0;
};
TNFeDaVenda LerNFeDaVenda(Connection &Conexao, int IdVenda);

// Records an invoice the authority answered with a protocol (authorised
// 100/150 or denied 110/301-303): TP_SITUACAO "E", key, protocol, receipt,
// XML path (relative to the NF-e folder) and cStat, all at once.
struct TAutorizacaoVenda {
    QString Chave;
    QString Protocolo;
    QString Recibo;
    QString ArquivoXml;
    int cStat = 0;
};
void RegistrarAutorizacaoVenda(Connection &Conexao, int IdVenda, const TAutorizacaoVenda &Autorizacao);

// The key of an invoice about to be sent and its signed file, so that an
// answer lost on the way is recovered by asking about that key.
void RegistrarChaveEnviada(Connection &Conexao, int IdVenda, const TAutorizacaoVenda &Envio);

// A registered correction letter: its event file, relative to the NF-e folder.
void RegistrarCartaCorrecaoVenda(Connection &Conexao, int IdVenda, const QString &Arquivo);

// A registered cancellation: TP_SITUACAO "X", the open instalments deleted
// and the sale's order lines freed (their orders' status read again), in one
// transaction. Gives the settled instalments kept, as lines for the user.
QStringList CancelarVendaComNFe(Connection &Conexao, int IdVenda);

// The number was voided: TP_SITUACAO "I".
void MarcarVendaInutilizada(Connection &Conexao, int IdVenda);

// The series code (OVN_SERIES.CD_SERIE) the sale's number belongs to, as a
// number; 1 when the series has none or it is not numeric.
int SerieFiscalDaVenda(Connection &Conexao, int IdVenda);

// The folder that every workstation keeps the NF-e files in:
// OVN_CONFIGURACAO.TX_NFE_PASTA, or the program folder + "NFe" when empty.
// Ends with "/".
QString PastaNFe(Connection &Conexao, const QString &PastaPrograma);
// A stored path resolved against the NF-e folder (an older path that starts
// with the folder's name "NFe" is read as one relative to its parent).
QString ArquivoNaPastaNFe(const QString &PastaNFe, const QString &Relativo);
// A file under the NF-e folder as it is stored ("/" separators).
QString RelativoAPastaNFe(const QString &PastaNFe, const QString &Arquivo);

// The e-mail settings of a user (SIS_USUARIOS).
struct TEmailUsuario {
    QString Conta;
    QString Smtp;
    int Porta = 0;
    QString Usuario;
    QString Senha; // as stored
    QString Nome;
    QString Copia;
    bool SSL = false;
};
TEmailUsuario LerEmailUsuario(Connection &Conexao, int IdUsuario);

// The company's name (SIS_EMPRESA.TX_NOME), the signature of the mails.
QString NomeEmpresaNFe(Connection &Conexao);
