// Keeps the stand-in library non-empty until its first sources land.
namespace k58627::standin {
void placeholder() {}
}  // namespace k58627::standin
