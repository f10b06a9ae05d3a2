package android.content;

/** Stand-in for the platform's context: the type the engine's activity hands out. */
public class Context {
}
