#include "app/app.h"

void App::Constructor() {}

class App* App() {
    return dynamic_cast<class App*>(_GetAppObject());
}
