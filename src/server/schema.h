#pragma once
#include <string>
#include <variant>
#include <vector>

namespace lap::server {

enum class SqlDialect { Sqlite, Postgres };

// A step's action that SQL cannot do: the deal key of every stored game whose deal is not set
// (null), worked out by the server from its Game number (dealKey).
struct FillDeals {};

using SchemaAction = std::variant<std::string, FillDeals>;

// One step of the schema: the actions that bring it from the version before to this one.
struct SchemaStep {
  int version = 0;
  std::vector<SchemaAction> actions;
};

// The schema, step by step from an empty database; the table schema_version holds the last step
// made. A server never changes a database whose version is newer than its own last step.
const std::vector<SchemaStep>& schemaSteps(SqlDialect dialect);
int schemaVersion();

}  // namespace lap::server
