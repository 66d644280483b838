#include "server/postgres_storage.h"
#include "server/sqlite_storage.h"
#include "server/storage.h"

namespace lap::server {

std::unique_ptr<Storage> openStorage(const std::string& where) {
  if (where.starts_with("postgresql://") || where.starts_with("postgres://"))
    return std::make_unique<PostgresStorage>(where);
  return std::make_unique<SqliteStorage>(where);
}

}  // namespace lap::server
