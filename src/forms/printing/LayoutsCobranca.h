#pragma once

class Report;

// The built-in designs of the billing slips. Each walks the pipeline
// "Cobranca" (the receivables with their calculated fields: TX_COBRANCA_*,
// TX_SACADO_ENDERECO, TX_SACADO_CIDADE, TX_REPRESENTACAO, TX_CODIGO_BARRAS,
// TX_NOSSO_NUMERO, TX_AGENCIA_CODIGO, TX_CARTEIRA, CD_BANCO, TX_VENCIMENTO,
// TX_EXTENSO, VL_COBRANCA_TOTAL ...) and prints the beneficiary from the
// pipeline "Empresa"; no data gives a blank page.
//
// The compensation slips carry the barcode as Interleaved 2 of 5 of
// TX_CODIGO_BARRAS, without an added check digit nor digits beneath,
// 128.6 x 13.5 mm.
namespace LayoutsCobranca {
// "Cobrança Boleto": A4, one slip per page: "RECIBO DO SACADO", the
// compensation slip and the "COMPROVANTE DE ENTREGA" stub.
void Boleto(Report &relatorio);
// "Cobrança Carnê": A4 landscape, two per page: stub and compensation slip.
void Carne(Report &relatorio);
// "Cobrança Formulário": 172 x 102 mm without margins, on the bank's form.
void Formulario(Report &relatorio);
// "Cobrança Recibo": Letter, "RECIBO".
void Recibo(Report &relatorio);
// "Cobrança Duplicata": A4, "DUPLICATA" / "FATURA".
void Duplicata(Report &relatorio);
// The delivery receipt: Letter, "Comprovante de Entrega".
void Comprovante(Report &relatorio);
}  // namespace LayoutsCobranca
