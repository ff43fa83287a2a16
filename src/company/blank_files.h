#pragma once

#include "platform/db/connection.h"

/// The two database files that a program folder starts with.
namespace company {

inline constexpr auto kListFile = "comp.mdb";
/// Every new company-year is a copy of this one.
inline constexpr auto kBlankFile = "SMPL.MDB";

/// Each gives a newly created file its tables.
void buildCompanyList(db::Connection& list);
void buildBlankBooks(db::Connection& books);

} // namespace company
