#pragma once

#include "template.h"

/// The designs. Each fills in a template that has its sheet names and its print layout already.
namespace templates {

void plainInvoice(Template& target, db::Connection& books);
void boxedInvoice(Template& target, db::Connection& books);
void despatchInvoice(Template& target, db::Connection& books);
void hsnInvoice(Template& target, db::Connection& books);
void letterheadInvoice(Template& target, db::Connection& books);
void compactInvoice(Template& target, db::Connection& books);

void quotation(Template& target, db::Connection& books);
void roomyChallan(Template& target, db::Connection& books);
void boxedChallan(Template& target, db::Connection& books);
void addressCard(Template& target, db::Connection& books);

} // namespace templates
