#pragma once
#include <string>
#include <vector>

namespace lap::server {

enum class SqlDialect { Sqlite, Postgres };

// One step of the schema: the statements that bring it from the version before to this one.
struct SchemaStep {
  int version = 0;
  std::vector<std::string> statements;
};

// The schema, step by step from an empty database; the table schema_version holds the last step
// made. A server never changes a database whose version is newer than its own last step.
const std::vector<SchemaStep>& schemaSteps(SqlDialect dialect);
int schemaVersion();

}  // namespace lap::server
