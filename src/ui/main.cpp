#include <exception>

#include "Unit1.h"
#include "platform/TApplication.h"

int main(int argc, char** argv) {
  using namespace zelva::ui;
  TApplication::PrepareStart();
  TApplication application(argc, argv);
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  } catch (const std::exception& failure) {
    Application->ShowException(failure);
  }
  return 0;
}
