#pragma once

#include <QString>

class Dataset;
class MemTable;

// The mailing labels of the marked clients (TP_SELECIONADO "S").

// The street line of a client's address as a label prints it:
// TX_ENDERECO, ", ", NR_NUMERO, " ", TX_COMPLEMENTO (the sale note prints
// it too).
QString EnderecoEtiqueta(const QString &endereco, const QString &numero, const QString &complemento);

// The label table's columns: CD_CLIENTE (10), TX_NOME, TX_SETOR,
// TX_FANTASIA, TX_ENDERECO, TX_BAIRRO, TX_CIDADE (60 each), TX_ESTADO (2),
// TX_CEP (9), TX_CONTATO (60); longer values are cut.
void PrepararTabelaEtiquetas(MemTable &etiquetas);

// Empties the table, leaves `posicao` - 1 blank labels (the first label's
// place on a sheet already partly used), then one label per marked client
// of `clientes` (by name), or one per printable contact (TP_IMPRESSAO "S")
// of each marked client, with the contact's name and sector (by contacts;
// `contatos` follows the current client). The address reads
// "TX_ENDERECO, NR_NUMERO TX_COMPLEMENTO".
void PreencherEtiquetasClientes(MemTable &etiquetas, Dataset &clientes, Dataset &contatos, int posicao,
                                bool porContatos);
