/*
 * Supplies the default front-end parts: a desktop front end and a default-constructed shared Hall
 * of Fame.
 */
#include "base/context.h"

namespace lap {

FrontEndParts FrontEndParts::plain() {
  // These are function statics, so the references returned here stay valid for the whole run, and
  // every call shares the same two objects.
  static FrontEnd desktop;
  static SharedHall none;
  return {desktop, none};
}

}  // namespace lap
