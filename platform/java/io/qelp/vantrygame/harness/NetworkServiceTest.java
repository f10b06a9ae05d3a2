package io.qelp.vantrygame.harness;

import io.qelp.vantrygame.NetworkService;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.regex.Pattern;

/**
 * Drives the network service's entries in this JVM against a loopback echo server, as the
 * Java service thread would. Usage: NetworkServiceTest path/to/library.so log-folder
 */
public final class NetworkServiceTest {
    private static final long DEADLINE_NANOS = 10_000_000_000L;
    private static final Pattern LINE = Pattern.compile("\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}:\\d{6} [IWE] .*");
    private static int checks = 0;
    private static int failures = 0;

    private NetworkServiceTest() {
    }

    public static void main(String[] args) throws IOException {
        System.load(args[0]);
        Path folder = Path.of(args[1]);
        Files.deleteIfExists(folder.resolve("log.txt"));
        NetworkProbe.useEchoServer(folder.toString());
        check("no logger before the first start", false, NetworkProbe.logready());

        NetworkService service = new NetworkService();
        check("startNetwork", true, service.startNetwork());
        check("logger after the first start", true, NetworkProbe.logready());
        check("a second start keeps the client", true, service.startNetwork());
        check("connection event", "ID_CONNECTION:", pollFor("ID_CONNECTION:"));
        check("address", "127.0.0.1", NetworkProbe.address());

        check("send", true, NetworkProbe.send(9, "hello"));
        check("echo", "ID_LOGIN:hello", pollFor("ID_LOGIN:hello"));

        service.stopNetwork();
        check("address after stop", "", NetworkProbe.address());
        service.processNetwork();
        check("nothing queued without a client", "", NetworkProbe.takePackets());
        service.stopNetwork();
        NetworkProbe.stopServer();

        String log = Files.readString(folder.resolve("log.txt"), StandardCharsets.UTF_8);
        String[] expected = {
            "I Network::start", "I Connecting to 127.0.0.1", "I Network::start with client",
            "I Network::stop with client", "E Tried to get address without client!", "I Network::stop without client",
        };
        for (String text : expected) {
            check("log holds <" + text + ">", true, log.contains(" " + text + "\n"));
        }
        for (String line : log.split("\n")) {
            check("log line <" + line + "> in the game pattern", true, LINE.matcher(line).matches());
        }
        System.out.println(checks + " checks, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    /** Polls through the service entry until a queued packet reads `wanted`, or the deadline. */
    private static String pollFor(String wanted) {
        NetworkService service = new NetworkService();
        long deadline = System.nanoTime() + DEADLINE_NANOS;
        StringBuilder seen = new StringBuilder();
        while (System.nanoTime() < deadline) {
            service.processNetwork();
            String taken = NetworkProbe.takePackets();
            for (String packet : taken.isEmpty() ? new String[0] : taken.split(",")) {
                if (packet.equals(wanted)) {
                    return packet;
                }
                seen.append(packet).append(' ');
            }
            Thread.yield();
        }
        return "nothing by the deadline; saw " + seen;
    }

    private static void check(String what, Object expected, Object actual) {
        ++checks;
        if (!expected.equals(actual)) {
            ++failures;
            System.out.println("FAIL " + what + ": expected <" + expected + "> but got <" + actual + ">");
        }
    }
}
